/*
 * Builds the items of a cover's long-press menu and carries out the one that is picked. When the
 * number of items is asked for, the delegate names its issue and the item list is rebuilt; views
 * and actions are then read from that list by index. After a selection the menu puts a new menu on
 * the same view. It holds the view and the delegate weakly, and the delegate takes ownership of
 * the menu.
 */
#include "screens/archive/context_menu.h"

#include "core/foundation/localization.h"
#include "core/services/favorites/favorite_service.h"
#include "core/services/offline/status_service.h"
#include "platform/base/log.h"

namespace lumora {

namespace {

constexpr float kItemDiameter = 65;
constexpr float kItemDistancePadding = 40;

QELContextMenuViewModel makeItem(const QString& titleKey, const QString& imageName, Task action)
{
    // The highlighted picture goes by the same name with "_h" at the end, so
    // "gfx_contextmenu_reload" pairs with "gfx_contextmenu_reload_h".
    const auto view = QELContextMenu::viewWithImage(Image::named(imageName), Image::named(imageName + "_h"));
    view->setIdentifier(titleKey);
    return {view, QELLocalizedString(titleKey), std::move(action)};
}

bool isFavorite(const QELContext& issue)
{
    return QELFavoriteService::instance().isFavorite(issue.publicationId, issue.issueId);
}

} // namespace

QELContextMenuImageView::QELContextMenuImageView(const Image& image, const Image& highlightedImage)
    : ImageView(Rect::ofSize(image.size()))
    , m_normalImage(image)
    , m_highlightedImage(highlightedImage)
{
}

void QELContextMenuImageView::setup()
{
    ImageView::setup();
    setImage(m_normalImage);
    setHighlightedImage(m_highlightedImage);
    setContentMode(ContentMode::Center);
    // Goes through the override below, which gives the icon its resting background, white at 75%
    // opacity.
    setHighlighted(false);
}

void QELContextMenuImageView::setHighlighted(bool isHighlighted)
{
    ImageView::setHighlighted(isHighlighted);
    setBackgroundColor(Color::gray(1, isHighlighted ? 1 : 0.75f));
}

void QELContextMenu::addContextMenuToView(View& view, const std::weak_ptr<QELContextMenuDelegate>& delegate)
{
    const auto menu = make<QELContextMenu>();
    // The menu is passed twice because it is both the data source and the delegate.
    HXContextualMenu::addContextualMenuToView(view, menu, menu)->setMenuItemDistancePadding(kItemDistancePadding);
    menu->m_containingView = weak(&view);
    menu->m_delegate = delegate;
    if (const auto owner = delegate.lock())
        owner->setContextMenu(menu);
}

void QELContextMenu::setupModelWithContext(const QELContext& context)
{
    // Cleared before the check, so that a context without an issue id leaves no items from an
    // earlier long press.
    m_contextItems.clear();
    if (context.issueId.isEmpty())
        return;
    m_contextItems.push_back(favoriteModelWithContext(context));
    const auto offlineItem = QELStatusService::offlineItemForIssueId(context.issueId, context.publicationId);
    if (offlineItem->status.get() == OfflineStatus::Failed)
        m_contextItems.push_back(refresh());
}

QELContextMenuViewModel QELContextMenu::favoriteModelWithContext(const QELContext& context)
{
    // The context is captured by value, so the action keeps to the issue that the menu was built
    // for.
    const Task toggle = guarded(this, [this, context] { toggleFavorite(context); });
    return isFavorite(context) ? makeItem("Unfavorite", "gfx_contextmenu_favorite_remove", toggle)
                               : makeItem("Favorite", "gfx_contextmenu_favorite", toggle);
}

QELContextMenuViewModel QELContextMenu::refresh()
{
    return makeItem("Refresh", "gfx_contextmenu_reload", guarded(this, [this] {
        if (const auto delegate = m_delegate.lock())
            delegate->contextMenuHasRequestedRefresh(*this);
    }));
}

QELContextMenuViewModel QELContextMenu::shareModel()
{
    return makeItem("Share", "gfx_contextmenu_share", [] { LOG_INFO("Share"); });
}

std::shared_ptr<QELContextMenuImageView> QELContextMenu::viewWithImage(const Image& image, const Image& highlightImage)
{
    const auto view = make<QELContextMenuImageView>(image, highlightImage);
    view->setFrame({0, 0, kItemDiameter, kItemDiameter});
    view->setClipsToBounds(true);
    // Half of 65 is 32.5, which rounds the square frame into a circle; clipping keeps the picture
    // inside it.
    view->layer()->setCornerRadius(kItemDiameter / 2);
    return view;
}

void QELContextMenu::toggleFavorite(const QELContext& issue)
{
    // The state is asked for at the moment of the tap, not taken from the item's title.
    if (isFavorite(issue))
        QELFavoriteService::instance().removeFavorite(issue.publicationId, issue.issueId);
    else
        QELFavoriteService::instance().addFavorite(issue.publicationId, issue.issueId);
    // Read back, since storing may have failed.
    itemIsNowFavorite(isFavorite(issue));
}

void QELContextMenu::itemIsNowFavorite(bool isNowFavorite)
{
    if (const auto delegate = m_delegate.lock())
        delegate->contextMenuHasFavoritedItem(*this, isNowFavorite);
}

int QELContextMenu::numberOfContextualMenuItems()
{
    // A delegate that is gone counts as an empty context, which gives 0 items. This call rebuilds
    // the list, so it has to come before the two calls below that take an index; at() throws for
    // an index outside the list.
    const auto delegate = m_delegate.lock();
    setupModelWithContext(delegate ? delegate->context() : QELContext());
    return int(m_contextItems.size());
}

ViewPtr QELContextMenu::viewForMenuItemAtIndex(HXContextualMenu&, int index) { return m_contextItems.at(index).view; }

void QELContextMenu::didSelectItemAtIndex(HXContextualMenu&, int index)
{
    // The delegate lets go of this menu when it is given the next.
    const auto self = strong(this);
    if (const Task action = m_contextItems.at(index).actionBlock)
        action();
    if (const ViewPtr view = m_containingView.lock())
        addContextMenuToView(*view, m_delegate);
}

} // namespace lumora
