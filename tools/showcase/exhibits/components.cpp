// The shared views of ui/components and ui/navigation.
#include "core/services/publication_service.h"
#include "kits/geometry/accessors.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/button.h"
#include "showcase/stage.h"
#include "ui/components/clipped_circle_view.h"
#include "ui/components/extensions/view_extensions.h"
#include "ui/components/indicators/arrows.h"
#include "ui/components/indicators/favorite_indicator_view.h"
#include "ui/components/indicators/loading_frame_view.h"
#include "ui/components/indicators/page_control.h"
#include "ui/components/indicators/progress_overlay_view.h"
#include "ui/components/indicators/progress_view.h"
#include "ui/components/indicators/scroll_indicator_view.h"
#include "ui/components/indicators/touch_indicator_view.h"
#include "ui/components/labels/animated_labels.h"
#include "ui/components/labels/label_extensions.h"
#include "ui/components/labels/styled_labels.h"
#include "ui/components/popover_view.h"
#include "ui/components/remote_image_view.h"
#include "ui/components/shadow_view.h"
#include "ui/components/states/load_and_error_view.h"
#include "ui/components/states/load_fail_and_content_view.h"
#include "ui/components/vector_gfx_helper.h"
#include "ui/navigation/controller_transition_helper.h"
#include "ui/navigation/drop_down_menu.h"

namespace lumora {

namespace {

constexpr Color kNight = Color::hex(0x24303f);
constexpr Color kSea = Color::hex(0x2f7f9d);

// Builds the view in the cell and centres it there, so a frame among the arguments matters for its
// size and not for its origin. The arguments go on to the view's constructor unchanged.
template<typename T, typename... Arguments>
std::shared_ptr<T> centered(View& cell, Arguments&&... arguments)
{
    auto view = cell.add<T>(std::forward<Arguments>(arguments)...);
    centerInSuperview(*view);
    return view;
}

void showIndicators(Stage& stage)
{
    const auto arrow = centered<QELArrow>(stage.cell("QELArrow", kNight), Rect{0, 0, 57, 25}, 7);
    const auto morphing = centered<QELMorphingArrow>(stage.cell("QELMorphingArrow", kNight), Rect{0, 0, 30, 80}, 4);
    const auto bar = centered<QELProgressView>(stage.cell("QELProgressView"), Rect{0, 0, 180, 5});
    // The overlay is meant to cover something, so it takes the whole cell instead of being
    // centred.
    View& coverCell = stage.cell("QELProgressOverlayView", kSea);
    const auto overlay = coverCell.add<QELProgressOverlayView>(coverCell.bounds());
    const auto frame = centered<QELLoadingFrameView>(stage.cell("QELLoadingFrameView", kNight), Rect{0, 0, 160, 110});
    const auto pages = centered<QELPageControl>(stage.cell("QELPageControl", kNight), Rect{0, 0, 200, 8});
    const auto scroll
        = centered<QELScrollIndicatorView>(stage.cell("QELScrollIndicatorView", kNight), Rect{0, 0, 200, 10});
    View& circleCell = stage.cell("QELPerformantClippedCircleView", kSea);
    const auto circle = circleCell.add<QELPerformantClippedCircleView>(circleCell.bounds());
    pages->setNumberOfPages(6);
    scroll->setIndicatorWidth(50);
    // One value drives all eight views together. The lambda copies the shared pointers, so it
    // keeps the views alive for as long as the stage keeps the lambda.
    stage.swing(
        [=](float value) {
            arrow->flipUp(value);
            morphing->setProgress(value);
            bar->setProgress(value);
            overlay->setProgress(value);
            frame->setLoadingProgress(value);
            // Over values from 0 to 1 this runs from -1, before the first page, to 5, the last of
            // six: 0.5 gives int(3.45) - 1 = 2. The factor stays below 7 so that a value of 1 does
            // not give page 6.
            pages->setCurrentPage(int(value * 6.9f) - 1);
            scroll->setProgress(value);
            circle->setCircleScale(value);
        },
        6);

    const auto star = centered<QELFavoriteIndicatorView>(stage.cell("QELFavoriteIndicatorView"), Rect{0, 0, 80, 80});
    // The flag lives in the lambda between calls, hence mutable. The first call shows the star and
    // closes the overlay's circle; the next hides the star and opens it.
    stage.every(3, [=, isOn = false]() mutable {
        isOn = !isOn;
        star->setStarVisible(isOn, true);
        if (isOn)
            overlay->animatedCircleCloseWithCompletionBlock();
        else
            overlay->animatedCircleOpenWithCompletionBlock();
    });
    const auto failedStar = centered<QELFavoriteIndicatorView>(stage.cell("… failed"), Rect{0, 0, 80, 80});
    failedStar->setState(QELFavoriteIndicatorView::State::Failed);
    failedStar->setStarVisible(true, false);

    // The returned pointer can be dropped, because the cell keeps the view.
    centered<QELAnimatedTouchIndicatorView>(stage.cell("QELAnimatedTouchIndicatorView", kSea))->startAnimating();
    const auto shadow = centered<QELShadowView>(stage.cell("QELShadowView, QELVectorGfxHelper"), Rect{0, 0, 120, 80});
    shadow->setBackgroundColor(Color::white());
    // The button fills the shadow view, so one cell shows both. Only the normal state gets an
    // image.
    QELVectorGfxHelper::setImagesOnButton(*shadow->add<Button>(shadow->bounds()), VectorElement::RefreshButton,
        {{ControlState::Normal, Color::gray(0.2f)}}, {28, 23});
}

void showStates(Stage& stage)
{
    constexpr Size wide{316, 280};
    // Each tuple makes one cell and sets its state once; nothing changes these views afterwards.
    // The container has the same size as its cell and is given the same colour.
    for (const auto& [caption, state, color] : {std::tuple("Loading", ContentState::Loading, Color::white()),
             std::tuple("Failed", ContentState::Failed, Color::white()),
             std::tuple("Failed, dark", ContentState::Failed, kNight)}) {
        const auto container = stage.cell(caption, color, wide).add<QELLoadFailAndContentView>(Rect::ofSize(wide));
        container->setBackgroundColor(color);
        container->setState(state);
    }
    for (const auto look : {QELLoadAndErrorView::Look::Light, QELLoadAndErrorView::Look::Dark}) {
        const auto view = stage.cell("QELLoadAndErrorView").add<QELLoadAndErrorView>([] {}, look);
        fillSuperview(*view);
        // The callback handed to the view does nothing, so it is this timer that switches between
        // loading and error, by asking the view what it shows now.
        stage.every(2, [view] { view->setShowError(!view->isShowingError(), false); });
    }

    Newsstand& newsstand = stage.newsstand();
    for (const bool exists : {true, false}) {
        const auto image = stage.cell(exists ? "QELImageView" : "… failed").add<QELImageView>();
        fillSuperview(*image);
        // The failed cell gets no image source, only a press of its reload button. The rest of the
        // loop is for the cell with a real cover.
        if (!exists) {
            image->reloadButtonPressed();
            continue;
        }
        // The newsstand's document is written out as JSON and parsed into the app's own type, so
        // the cover is described just as the app would read it. The sample must parse and have at
        // least one issue, as neither is checked.
        const auto publication
            = dataObjectFromJsonData<QELPublication>(QJsonDocument(newsstand.publication(sample::daily)).toJson());
        const IssueSummaryPtr issue = publication.value()->issues.front();
        // The view fills its cell before this, because the size passed here is the one it has by
        // now.
        image->setImageSource(
            issue->cover, {issue->publicationId, issue->issueId}, ContentMode::ScaleAspectFill, boundsSize(image));
    }
}

// Makes one label of each type and stacks them in the order of the template arguments. A braced
// list is evaluated from left to right, so that order holds.
template<typename... Labels>
void addSamples(View& cell)
{
    float top = 8;
    for (const std::shared_ptr<Label>& label : {std::shared_ptr<Label>(make<Labels>())...}) {
        // The last style class serves as the label's name, and the sample words bring å, æ and ø
        // into every face.
        label->setText(label->styleClasses().last() + ": Blåbær på øya");
        // std::exchange() hands over the old top and moves on by 28, giving 8, 36, 64 and so on.
        // The nine labels of "Places" end at 260, within the cell's 270; a tenth would not fit.
        label->setFrame({12, std::exchange(top, top + 28), boundsWidth(cell) - 24, 28});
        cell.addSubview(label);
    }
}

void showLabels(Stage& stage)
{
    addSamples<QELLabelPrimaryThin, QELLabelPrimaryNormal, QELLabelPrimaryMedium, QELLabelPrimaryBold,
        QELLabelSecondaryThin, QELLabelSecondaryNormal, QELLabelSecondaryMedium, QELLabelSecondaryBold>(
        stage.cell("Faces", Color::white(), {483, 270}));
    addSamples<QELLabelTopbarCenter, QELLabelTopbarRight, QELLabelHomeHeader, QELLabelHomeMore, QELLabelMenuUsername,
        QELLabelMenuDate, QELLabelMenuAppversion, QELLabelMenuEditorial, QELLabelMenuDefault>(
        stage.cell("Places", Color::white(), {483, 270}));

    const auto group = stage.cell("QELGroupLabel").add<QELGroupLabel>(Rect{0, 0, 200, 30});
    group->setText("Slipp for neste utgave");
    group->overlap = 0.7f;
    centerInSuperview(*group);
    const auto cut = centered<QELLabelAnimated>(stage.cell("QELLabelAnimated"), Rect{0, 0, 90, 24});
    cut->setText("Meninger");
    // The same value moves both labels, so the two ways of coming in can be compared side by side.
    stage.swing([=](float value) {
        group->moveInTop(value);
        cut->moveInAtBottomAndCutOff(value);
    });

    const Rect line{0, 0, 90, 24};
    // Takes two animated labels with the same frame, so that either can stand where the other
    // stood.
    const auto duo
        = centered<QELDuoLabel>(stage.cell("QELDuoLabel"), make<QELLabelAnimated>(line), make<QELLabelAnimated>(line));
    // Asks the label for its next text instead of keeping a flag. Anything but "Nyheter" leads to
    // "Nyheter", so the two words take turns from the first call on.
    stage.every(2, [duo] { duo->setText(duo->nextText() == "Nyheter" ? "Kultur" : "Nyheter"); });
}

void showDropDown(Stage& stage)
{
    // Fills the stage with views so that the menu and its overlay have something to cover.
    showIndicators(stage);
    const auto menu = make<QELDropDownMenu>();
    stage.screen().addChild(menu);
    // Goes beneath the top bar, which therefore stays drawn over the menu.
    stage.screen().view()->insertSubviewBelow(menu->view(), stage.screen().topBar().get());
    menu->setMenuItems(
        {{"Nyheter", Color::hex(0xb3202c)}, {"Økonomi", kSea}, {"Meninger", kNight}, {"Kultur", Color::hex(0xd98e04)}});
    menu->showDropDownAndOverlay();
}

void showPopover(Stage& stage)
{
    const auto content = labelWithFont(Font::system(17), Color::black(), "Trykk utenfor for å lukke");
    content->setTextAlignment(TextAlignment::Center);
    content->setFrame({0, 0, 260, 120});
    const auto popover = make<QELPopoverView>(content);
    // Looks up the bar's right item each time it runs, so it can be written before the button
    // exists. The cast relies on that item being a TopBarButtonItem.
    const Task present = [popover, &screen = stage.screen()] {
        const auto& button = static_cast<TopBarButtonItem&>(*screen.topBar()->rightItem()).button();
        // The popover is placed in the screen's view, so the button's bounds must first be
        // converted to that view's coordinates.
        popover->presentPopoverFromRect(
            button->convertRectTo(button->bounds(), screen.view().get()), *screen.view(), true);
    };
    stage.screen().topBar()->setRightItem(make<QELTopBarItemViewSettingsButton>(present));
    // Must come after setRightItem(), since the task reads the button's place. The popover is thus
    // open from the start, and the button opens it again.
    present();
}

void showZoomPush(Stage& stage)
{
    const auto helper = make<QELControllerTransitionHelper>();
    // The task does nothing when it runs; its capture keeps the helper alive for as long as the
    // stage's lifetime holds it.
    stage.lifetime().add([helper] {});
    // Runs for the cell that was tapped and gives the new screen that cell's colour.
    helper->pushInfo = [](View& tapped) {
        const auto screen = make<QELViewController>();
        screen->setTitle("Åpnet");
        screen->view()->setBackgroundColor(tapped.backgroundColor());
        // Feigns a load: four steps, 0.3 seconds apart, give 0.25, 0.5, 0.75 and 1. The sum is
        // behind a shared pointer because the lambda cannot change its own captures, and each push
        // makes a new one that starts at 0.
        const auto progress
            = interval(0.3) | take(4) | map([done = std::make_shared<float>()] { return *done += 0.25f; });
        return QELControllerPushInfo{.controller = screen, .readySignal = progress};
    };
    for (const Color color : {kSea, kNight, Color::hex(0xd98e04)})
        helper->manageView(stage.cell("Trykk for å åpne", color));
}

// Each of these ties a name to the function that fills the stage, and is built during static
// initialization. A new exhibit needs such an object as well as its function.
const Exhibit kIndicators("indicators", showIndicators);
const Exhibit kStates("states", showStates);
const Exhibit kLabels("labels", showLabels);
const Exhibit kDropDown("drop-down-menu", showDropDown);
const Exhibit kPopover("popover", showPopover);
const Exhibit kZoomPush("zoom-push", showZoomPush);
const Exhibit kTutorial("tutorial", [](Stage& stage) { stage.screen().showFavoritingTutorial(); });

} // namespace

} // namespace lumora
