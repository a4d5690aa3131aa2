// A grid with a live graph for every animation that the shared animator runs. For debugging; main thread only.
#pragma once

#include "kits/animation/kivo/animator.h"
#include "platform/ui/controls/label.h"

#include <typeindex>

namespace lumora {

// A framed tile with two lines of text over a graph.
class KIVOGraphContainer final : public View {
public:
    explicit KIVOGraphContainer(ViewPtr graphView);

    const ViewPtr& graphView() const { return m_graphView; }
    Label& titleLabel() const { return *m_titleLabel; }
    Label& subTitleLabel() const { return *m_subTitleLabel; }

    void layoutSubviews() override;

private:
    void setup() override;
    std::shared_ptr<Label> addLabel(float fontSize);

    const ViewPtr m_graphView;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<Label> m_subTitleLabel;
};

// A tile stays for a moment after its animation is over.
class KIVOGraphCollection final : public View {
public:
    using GraphFactory = std::function<ViewPtr(const KIVOAnimationPtr&, std::vector<Color> palette)>;

    using View::View;

    // Spring, timed and decay animations have graphs already. A subclass does not inherit its base's.
    static void registerGraphView(std::type_index animationClass, GraphFactory);

    void layoutSubviews() override;

private:
    struct Tile {
        // Null once the animation is over.
        KIVOAnimationPtr animation;
        std::shared_ptr<KIVOGraphContainer> container;
    };

    void setup() override;
    void addedAnimation(const KIVOAnimatorNotice&);
    void removedAnimation(const KIVOAnimatorNotice&);
    void fadeOut(const std::shared_ptr<KIVOGraphContainer>&);
    void removeTile(KIVOGraphContainer&);

    std::vector<Tile> m_tiles;
};

} // namespace lumora
