// Says where the items and headers of a collection view lie. The flow layout fills lines with them.
#pragma once

#include "platform/base/geometry.h"
#include "platform/base/object.h"
#include "platform/ui/scrolling/index_path.h"

#include <optional>
#include <vector>

namespace lumora {

class CollectionView;

enum class ElementKind { Cell, Header, Footer };

struct LayoutAttributes {
    ElementKind kind = ElementKind::Cell;
    IndexPath indexPath{};
    Rect frame{};
};

class CollectionViewLayout : public Object {
public:
    CollectionView* collectionView() const { return m_collectionView; }
    // Has prepare() called before anything more is asked.
    void invalidate();
    void prepareIfNeeded();

    virtual void prepare() {}
    virtual Size contentSize() = 0;
    virtual std::vector<LayoutAttributes> attributesInRect(const Rect&) = 0;
    // Nothing for what does not exist.
    virtual std::optional<LayoutAttributes> attributesForItem(IndexPath) = 0;
    virtual std::optional<LayoutAttributes> attributesForSupplementaryView(ElementKind, int section) = 0;

private:
    friend class CollectionView;

    CollectionView* m_collectionView = nullptr;
    bool m_isPrepared = false;
};

enum class ScrollDirection { Vertical, Horizontal };

// The items of a full line are spread over its length, and are centred across it. The collection view's delegate
// may give other values than these for an item or a section.
class FlowLayout : public CollectionViewLayout {
public:
    FlowLayout();
    ~FlowLayout() override;

    ScrollDirection scrollDirection() const;
    void setScrollDirection(ScrollDirection);
    // 50 by 50, with 10 points between, unless set.
    Size itemSize() const;
    void setItemSize(Size);
    float minimumLineSpacing() const;
    void setMinimumLineSpacing(float);
    float minimumInteritemSpacing() const;
    void setMinimumInteritemSpacing(float);
    Insets sectionInset() const;
    void setSectionInset(Insets);
    // Only the length along the scroll direction counts; 0 means none.
    Size headerReferenceSize() const;
    void setHeaderReferenceSize(Size);
    Size footerReferenceSize() const;
    void setFooterReferenceSize(Size);

    void prepare() override;
    Size contentSize() override;
    std::vector<LayoutAttributes> attributesInRect(const Rect&) override;
    std::optional<LayoutAttributes> attributesForItem(IndexPath) override;
    std::optional<LayoutAttributes> attributesForSupplementaryView(ElementKind, int section) override;

private:
    struct Flow;
    const std::unique_ptr<Flow> m_flow;
};

} // namespace lumora
