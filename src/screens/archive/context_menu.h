// The long-press menu of an issue's cover: favourite or unfavourite, and refresh after a failed download.
#pragma once

#include "core/model/image.h"
#include "platform/ui/controls/image_view.h"
#include "ui/components/contextual_menu.h"

namespace lumora {

class QELContextMenu;

// For the view that carries the menu.
class QELContextMenuDelegate {
public:
    virtual ~QELContextMenuDelegate() = default;

    // The issue that the menu is about, asked for at every long press. Without an issue id no menu opens.
    virtual QELContext context() const = 0;
    // The menu works for as long as the delegate keeps it.
    virtual void setContextMenu(std::shared_ptr<QELContextMenu>) = 0;
    // With the state that the favourites have afterwards, which is the old one if storing failed.
    virtual void contextMenuHasFavoritedItem(QELContextMenu&, bool /* isFavorite */) {}
    virtual void contextMenuHasRequestedRefresh(QELContextMenu&) {}
};

// A round icon that turns opaque under the finger.
class QELContextMenuImageView final : public ImageView {
public:
    QELContextMenuImageView(const Image&, const Image& highlightedImage);

    void setHighlighted(bool) override;

protected:
    void setup() override;

private:
    const Image m_normalImage;
    const Image m_highlightedImage;
};

struct QELContextMenuViewModel {
    // Its identifier is the title's English key: "Favorite", "Unfavorite", "Refresh" or "Share".
    std::shared_ptr<QELContextMenuImageView> view;
    QString title;
    Task actionBlock;
};

class QELContextMenu final : public Object, public HXContextualMenuDataSource, public HXContextualMenuDelegate {
public:
    // Replaces the view's earlier menu: `QELContextMenu::addContextMenuToView(*this, weak(this));`
    static void addContextMenuToView(View&, const std::weak_ptr<QELContextMenuDelegate>&);

    // As they were built for the last long press.
    const std::vector<QELContextMenuViewModel>& contextItems() const { return m_contextItems; }
    void setupModelWithContext(const QELContext&);

    QELContextMenuViewModel favoriteModelWithContext(const QELContext&);
    QELContextMenuViewModel refresh();
    // No menu offers it yet.
    static QELContextMenuViewModel shareModel();
    static std::shared_ptr<QELContextMenuImageView> viewWithImage(const Image&, const Image& highlightImage);

    int numberOfContextualMenuItems() override;
    ViewPtr viewForMenuItemAtIndex(HXContextualMenu&, int index) override;
    void didSelectItemAtIndex(HXContextualMenu&, int index) override;

private:
    void toggleFavorite(const QELContext&);
    void itemIsNowFavorite(bool);

    std::vector<QELContextMenuViewModel> m_contextItems;
    std::weak_ptr<QELContextMenuDelegate> m_delegate;
    std::weak_ptr<View> m_containingView;
};

} // namespace lumora
