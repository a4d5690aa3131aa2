// A row of page dots, led by a close item.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

class ImageView;
class QELPageControl;

class TQPageControlDelegate {
public:
    virtual ~TQPageControlDelegate() = default;
    // After a touch has selected a page.
    virtual void pageControlPageDidChange(QELPageControl&) {}
};

class QELPageControl final : public View {
public:
    static constexpr int kCloseItem = -1;

    using View::View;

    int numberOfPages() const { return m_numberOfPages; }
    // A count above 0 builds a new row, with nothing highlighted and user interaction off.
    void setNumberOfPages(int);
    int currentPage() const { return m_currentPage; }
    // A page that does not exist is ignored.
    void setCurrentPage(int);
    void setDelegate(std::weak_ptr<TQPageControlDelegate> delegate) { m_delegate = std::move(delegate); }

    void touchesBegan(const Touches&) override;

protected:
    void setup() override;

private:
    void buildRow();

    int m_numberOfPages = 0;
    int m_currentPage = 0;
    std::weak_ptr<TQPageControlDelegate> m_delegate;
    // The close item, then the dots.
    std::vector<std::shared_ptr<ImageView>> m_items;
};

} // namespace lumora
