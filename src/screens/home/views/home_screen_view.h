// The base of every box on the start page: a title, a show-more button, a spinner, and three ways to report a tap.
#pragma once

#include "platform/ui/view.h"
#include "screens/home/description/home_screens.h"

namespace lumora {

class Button;
class QELHomeScreenLayoutInfo;
class QELIssue;
class Spinner;

// What a view asks the controller to open.
struct QELHomeScreenViewActionDO {
    QString publicationID;
    QString issueID;
    // Empty for the issue's table of contents.
    QString articleID = {};
    // May travel with the action. No view sends one yet.
    std::shared_ptr<const QELIssue> issue = {};

    bool operator==(const QELHomeScreenViewActionDO&) const = default;
};

class QELHomeScreenView : public View {
public:
    using OptionalAction = std::optional<QELHomeScreenViewActionDO>;

    // The view of the kind that the entry names, at its size and at the origin. Null for an unknown kind.
    static std::shared_ptr<QELHomeScreenView> createWithDataObject(
        const HomeScreenViewObjectPtr&, const QELHomeScreenLayoutInfo&);

    explicit QELHomeScreenView(HomeScreenViewObjectPtr dataObject);
    // Without an entry, every parameter is empty.
    explicit QELHomeScreenView(const Rect& frame);

    Task onShowMore;
    std::function<void(const OptionalAction&)> onTitlePress;
    std::function<void(const OptionalAction&)> onSelectIndex;

    const HomeScreenViewObjectPtr& dataObject() const { return m_dataObject; }
    QString parameter(const char* name) const;

    int appearance() const { return m_appearance; }
    void setAppearance(int);

    const std::shared_ptr<Button>& titleButton() const { return m_titleButton; }
    const std::shared_ptr<Button>& showMoreButton() const { return m_showMoreButton; }
    const std::shared_ptr<Spinner>& activityIndicator() const { return m_activityIndicator; }

    static float horizontalInset();
    static float verticalInset();
    void updateButtonLayoutAndPosition();
    void showMore();

    // The start page has become the screen that the reader sees.
    virtual void gainedMainFocus() {}

protected:
    void setup() override;

    // Lifts a picture off the page.
    static void addPaperShadow(View&);

private:
    void addTitleButton();
    void addShowMoreButton();
    void addActivityIndicator();
    void updateTitleButtonPosition();
    void updateShowMoreButtonPosition();

    const HomeScreenViewObjectPtr m_dataObject;
    int m_appearance = 0;
    std::shared_ptr<Button> m_titleButton;
    std::shared_ptr<Button> m_showMoreButton;
    std::shared_ptr<Spinner> m_activityIndicator;
};

using HomeScreenViewPtr = std::shared_ptr<QELHomeScreenView>;

} // namespace lumora
