/*
 * Keeps a grid of graph tiles in step with the shared animator. A notice of an added animation
 * looks up a graph factory by the animation's class, wraps the new graph in a labelled container
 * and appends a tile. A notice of removal starts a chain: the tile lingers, fades out and is
 * erased while the others move into new places. m_tiles is the state that all these steps share,
 * and its order decides each tile's position.
 */
#include "kits/animation/graphs/graph_collection.h"

#include "kits/animation/graphs/graph_view.h"
#include "kits/animation/kivo.h"
#include "platform/base/format.h"
#include "platform/base/queue.h"
#include "platform/ui/view_animation.h"

#include <QRandomGenerator>

#include <cmath>
#include <cxxabi.h>
#include <map>

namespace lumora {

namespace {

constexpr double kLingerDuration = 1.5;
constexpr AnimationOptions kFade{.duration = 0.5, .allowsUserInteraction = true};
constexpr AnimationOptions kCloseRanks{.duration = 0.2, .allowsUserInteraction = true};
constexpr float kTextMargin = 10;
constexpr float kTextHeight = 20;
constexpr float kSubTitleTop = 35;

template<typename Animation, typename Graph>
std::pair<std::type_index, KIVOGraphCollection::GraphFactory> graphFor()
{
    // The static cast holds because the factory is looked up by the exact dynamic class under
    // which it is registered.
    return {typeid(Animation), [](const KIVOAnimationPtr& animation, std::vector<Color> palette) -> ViewPtr {
                return make<Graph>(std::static_pointer_cast<Animation>(animation), std::move(palette));
            }};
}

std::map<std::type_index, KIVOGraphCollection::GraphFactory>& registry()
{
    // Built on first use, so registerGraphView() also works from static initializers in other
    // files.
    static std::map<std::type_index, KIVOGraphCollection::GraphFactory> factories{
        graphFor<KIVOSpringAnimation, KIVOSpringAnimationGraphView>(),
        graphFor<KIVOBasicAnimation, KIVOBasicAnimationGraphView>(),
        graphFor<KIVODecayAnimation, KIVODecayAnimationGraphView>()};
    return factories;
}

std::vector<Color> generateColorPalette()
{
    std::vector palette{Color::rgb(0.318f, 0.890f, 0.812f), Color::rgb(0.988f, 0.651f, 0.176f),
        Color::rgb(0.945f, 0.776f, 0.188f), Color::rgb(0.318f, 0.217f, 0.709f), Color::rgb(0.929f, 0.192f, 0.122f),
        Color::rgb(0.271f, 0.600f, 0.800f)};
    std::shuffle(palette.begin(), palette.end(), *QRandomGenerator::global());
    return palette;
}

Color suitableForBlackBackground(Color color)
{
    const QColor original = color.toQt();
    // Keeps hue and saturation but lifts the HSV value to at least 0.5, so black becomes a middle
    // grey. Alpha is not passed on, which makes the text opaque even for a transparent colour.
    return Color::fromQt(
        QColor::fromHsvF(original.hsvHueF(), original.hsvSaturationF(), std::max(original.valueF(), 0.5f)));
}

QString describe(const Object& object)
{
    // __cxa_demangle allocates its result with malloc, so it must be released with free. The last
    // "::" section is kept: "lumora::View" becomes "View".
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, nullptr), std::free);
    return formatText("<%@: 0x%x>", QString::fromUtf8(name.get()).section("::", -1), quintptr(&object));
}

} // namespace

// The base class is initialized first, so the frame is read before graphView is moved from.
KIVOGraphContainer::KIVOGraphContainer(ViewPtr graphView)
    : View(graphView->frame())
    , m_graphView(std::move(graphView))
{
}

void KIVOGraphContainer::setup()
{
    View::setup();
    // The graph goes in before the labels so that they are drawn over it.
    addSubview(m_graphView);
    layer()->setBorderWidth(1);
    layer()->setBorderColor(Color::gray(1.f / 3));
    m_titleLabel = addLabel(20);
    m_subTitleLabel = addLabel(16);
}

std::shared_ptr<Label> KIVOGraphContainer::addLabel(float fontSize)
{
    const auto label = add<Label>();
    label->setFont(Font::boldSystem(fontSize));
    label->setTextColor(Color::white());
    return label;
}

void KIVOGraphContainer::layoutSubviews()
{
    const float textWidth = bounds().width - 2 * kTextMargin;
    m_titleLabel->setFrame({kTextMargin, kTextMargin, textWidth, kTextHeight});
    m_subTitleLabel->setFrame({kTextMargin, kSubTitleTop, textWidth, kTextHeight});
    m_graphView->setFrame(bounds());
}

void KIVOGraphCollection::registerGraphView(std::type_index animationClass, GraphFactory factory)
{
    // Replaces an earlier factory for the same class. Tiles that already exist keep their graphs.
    registry()[animationClass] = std::move(factory);
}

void KIVOGraphCollection::setup()
{
    View::setup();
    KIVOAnimatorDidAddAnimationNotification.signal()
        | subscribe(lifetime(), [this](const KIVOAnimatorNotice& notice) { addedAnimation(notice); });
    KIVOAnimatorDidRemoveAnimationNotification.signal()
        | subscribe(lifetime(), [this](const KIVOAnimatorNotice& notice) { removedAnimation(notice); });
}

void KIVOGraphCollection::addedAnimation(const KIVOAnimatorNotice& notice)
{
    const KIVOAnimation& animation = *notice.animation;
    const auto factory = registry().find(typeid(animation));
    // Animations of other animators, and of classes without a factory of their own, get no tile.
    if (notice.animator != &KIVOAnimator::shared() || factory == registry().end())
        return;

    const ViewPtr graph = factory->second(notice.animation, generateColorPalette());
    graph->setBackgroundColor(Color::gray(0.1f));
    const auto container = add<KIVOGraphContainer>(graph);
    container->titleLabel().setText(notice.name);
    if (const auto object = notice.object.lock()) {
        container->subTitleLabel().setText(describe(*object));
        // For a view, the subtitle takes the view's own background colour, which helps to tell
        // which tile belongs to it.
        if (const auto view = std::dynamic_pointer_cast<View>(object))
            container->subTitleLabel().setTextColor(suitableForBlackBackground(view->backgroundColor()));
    }
    m_tiles.push_back({notice.animation, container});
    setNeedsLayout();
}

void KIVOGraphCollection::removedAnimation(const KIVOAnimatorNotice& notice)
{
    for (Tile& tile : m_tiles) {
        if (tile.animation != notice.animation)
            continue;
        // Besides releasing the animation, this stops the tile from matching again. If the same
        // animation is added anew during the delay, its next removal finds only the new tile.
        tile.animation.reset();
        // Captures the container and not an index, since other tiles may be erased during the
        // delay. The delayed task belongs to lifetime() because it uses `this`.
        lifetime().add(mainQueue().after(kLingerDuration, [this, container = tile.container] { fadeOut(container); }));
    }
}

void KIVOGraphCollection::fadeOut(const std::shared_ptr<KIVOGraphContainer>& container)
{
    animate(
        kFade, [&] { container->setAlpha(0); },
        guarded(this, [this, container](bool) { animate(kCloseRanks, [&] { removeTile(*container); }); }));
}

// The caller must hold its own reference to the container, because erasing the tile drops the one
// in m_tiles while `container` is still compared.
void KIVOGraphCollection::removeTile(KIVOGraphContainer& container)
{
    container.removeFromSuperview();
    std::erase_if(m_tiles, [&](const Tile& tile) { return tile.container.get() == &container; });
    setNeedsLayout();
    // Lays out at once, so that the new frames are set inside the kCloseRanks animation and the
    // remaining tiles glide to their places.
    layoutIfNeeded();
}

void KIVOGraphCollection::layoutSubviews()
{
    // The smallest square grid that holds all tiles. Five tiles give 3 columns, each tile a third
    // of the width and height, and tile 4 lands in column 1, row 1. With no tiles this is 0, but
    // the loop that divides by it does not run.
    const auto columns = size_t(std::ceil(std::sqrt(m_tiles.size())));
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        const Size size = bounds().size() / float(columns);
        const size_t column = i % columns, row = i / columns;
        m_tiles[i].container->setFrame(Rect::at({size.width * float(column), size.height * float(row)}, size));
    }
}

} // namespace lumora
