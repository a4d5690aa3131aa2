// Pages as part of the screen: typing, scrolling, sharing gestures, and being tilted, folded and enlarged.

#include "kits/geometry/fold_view.h"
#include "platform/reactive/app_events.h"
#include "support/recorder.h"
#include "web_view_fixture.h"

namespace lumora {
namespace {

// Red down to 900 and blue from there to 3000, so the colour at a known point tells how far the
// page has scrolled. Any click that reaches the page leaves window.clicked behind.
const QString kLongPage = "<script>onclick = () => window.clicked = true</script>"
                          "<div style='height: 900px; background: red'>Some words</div>"
                          "<div style='height: 2100px; background: blue'></div>";

// Puts the web view on the first of three pages side by side.
std::shared_ptr<ScrollView> pagerAround(const ViewPtr& view, View& root)
{
    const auto pager = root.add<ScrollView>(root.bounds());
    pager->setPagingEnabled(true);
    pager->setContentSize({3 * 1024, 768});
    // This also takes the view out of the root, where the fixture put it, so touches on the page
    // now pass through the pager.
    pager->addSubview(view);
    return pager;
}

TEST_F(WebViewTest, TypesIntoAPageAndAnnouncesTheKeyboard)
{
    // Both recorders must exist before the first tap, or the keyboard's first announcement would
    // be missed.
    const Recorder shown(kKeyboardDidShowNotification.signal());
    const Recorder hidden(kKeyboardDidHideNotification.signal());
    show("<form onsubmit='window.sent = true; return false'><input id=a><input id=b><button></button></form>");
    page.tap("#a");
    ASSERT_TRUE(waitUntil([&] { return webView->isEditing(); }));
    // The letters outside ASCII check that text arrives whole, and the extra x gives Backspace
    // something to remove.
    ui.type("Blåbærx");
    ui.pressKey(Qt::Key_Backspace);
    ui.pressKey(Qt::Key_Tab, {}, "\t");
    // Keys take effect in the page some time after they are sent, so typing goes on once the
    // second field has the focus.
    ASSERT_TRUE(page.waitFor("document.activeElement === b"));
    ui.type("a@B.no");
    // Return submits the form, whose handler returns false, so the page stays and its fields can
    // still be read.
    ui.pressKey(Qt::Key_Return, {}, "\r");
    ASSERT_TRUE(page.waitFor("sent"));
    EXPECT_EQ(page.evaluate("a.value + ' ' + b.value").toString(), "Blåbær a@B.no");

    webView->endEditing();
    EXPECT_TRUE(page.waitFor("document.activeElement === document.body"));
    // Going from one field to the next keeps the keyboard up: two fields were edited, but it was
    // shown and hidden once.
    EXPECT_EQ(shown.values().size(), 1u);
    EXPECT_EQ(hidden.values().size(), 1u);
}

TEST_F(WebViewTest, ScrollsByDragAndWheelAndLeavesTheOtherAxisToThePager)
{
    const auto pager = pagerAround(webView, *root);
    ScrollView& scrollView = *webView->scrollView();
    show(kLongPage);
    // Until the page has reported its full height of 3000, there is nothing for the drag to
    // scroll.
    ASSERT_TRUE(waitUntil([&] { return scrollView.contentSize() == Size{1024, 3000}; }));

    ui.drag({30, 600}, {30, 10});
    const float dragged = scrollView.contentOffset().y;
    // The finger travels 590 points, and the margin of 20 leaves room for the start of the drag.
    EXPECT_NEAR(dragged, 590, 20);
    EXPECT_TRUE(page.waitFor(QString("Math.abs(scrollY - %1) < 1").arg(dragged)));
    // With about 590 scrolled away, y = 500 on screen is about 1090 in the page, past the end of
    // the red part at 900.
    EXPECT_TRUE(waitForColor({500, 500}, Qt::blue));

    ui.wheel({500, 400}, {0, 120});
    ui.wait(1);
    EXPECT_GT(scrollView.contentOffset().y, dragged);
    EXPECT_EQ(pager->contentOffset(), Point());

    // The scroll view follows a page that scrolls by itself.
    page.evaluate("scrollTo(0, 0)");
    EXPECT_TRUE(waitUntil([&] { return scrollView.contentOffset() == Point(); }));

    // A touch that the page has seen, and that then turns the pager, clicks and selects nothing.
    ui.touchDown({80, 10});
    // The pause gives the page time to see the touch before it starts to move sideways at the
    // height of the words.
    ui.wait(0.3);
    for (const float x : {75.f, 40.f, 5.f})
        ui.touchMove({x, 10});
    EXPECT_GT(pager->contentOffset().x, 0);
    ui.touchUp();
    ui.wait(1);
    // Back to the first page without animation, so that the fling below turns the pager from 0 to
    // exactly one page, 1024.
    pager->setContentOffset({}, false);
    ui.fling({800, 400}, {200, 400});
    ui.wait(1);
    EXPECT_EQ(pager->contentOffset(), Point(1024, 0));
    // A false flag joined to an empty selection reads "false". A click would make it "true", and
    // selected text would be added at the end.
    EXPECT_EQ(page.evaluate("Boolean(window.clicked) + getSelection()").toString(), "false");
}

TEST_F(WebViewTest, ElementsThatScrollOrKeepTouchesComeBeforeThePager)
{
    const auto pager = pagerAround(webView, *root);
    show("<div id=strip style='overflow-x: auto'><div style='width: 2000px; height: 200px'></div></div>"
         "<div id=board style='touch-action: none; height: 200px' onmouseup='window.end = event.clientX'></div>");
    // The view that scrolls the strip appears some time after the page has loaded. A drag made
    // before that would turn the pager.
    ASSERT_TRUE(waitUntil([&] { return dynamic_cast<WebOverflowScroller*>(root->hitTest({500, 100})); }));

    // 300 points of movement must scroll the strip by more than 270; the rest allows for the start
    // of the drag.
    ui.drag({800, 100}, {500, 100});
    EXPECT_TRUE(page.waitFor("strip.scrollLeft > 270"));
    // The board keeps its touches, so the page itself sees the release at x = 200.
    ui.drag({800, 300}, {200, 300});
    EXPECT_TRUE(page.waitFor("end === 200"));
    EXPECT_EQ(pager->contentOffset(), Point());
}

TEST_F(WebViewTest, ALinkIsHitThroughAPerspectiveTransform)
{
    show("<a href=/refused/link style='position: absolute; left: 850px; top: 90px; width: 40px; height: 40px; "
         "background: lime'></a>");
    root->layer()->setSublayerTransform(Transform3D::perspective(900));
    webView->setTransform(Transform3D::rotation(0.7f, 0, 1, 0));
    const Point link = page.centerOf("a");
    // Untransformed, the middle of the link is (850 + 20, 90 + 20). The transform must move it by
    // more than 60, so that a hit test that ignored the transform would miss a link 40 wide.
    ASSERT_GT((link - Point{870, 110}).length(), 60);
    // CSS lime is the full green of Qt::green. Waiting for it makes sure that the tap falls on a
    // link already drawn in its place.
    ASSERT_TRUE(waitForColor(link, Qt::green));
    page.tap("a");
    ASSERT_TRUE(waitUntil([&] { return !delegate->questions.empty(); }));
    EXPECT_EQ(delegate->questions.front().second, NavigationType::LinkClicked);
}

TEST_F(WebViewTest, ALivePageFoldsAlongEitherAxisAndIsSharpAndClickableWhenFlat)
{
    // The gradient runs clockwise from the top and gives four quarters: blue at the top left, red
    // at the top right, blue at the bottom right, red at the bottom left.
    show("<body style='height: 768px; background: conic-gradient(red 25%, blue 0 50%, red 0 75%, blue 0)'>"
         "<button style='position: absolute; left: 800px; top: 600px' onclick='window.clicked = true'>Press</button>"
         "<hr style='position: absolute; left: 701px; top: 100px; width: 1px; height: 9px; margin: 0; border: 0; "
         "background: white'>");
    root->setBackgroundColor(Color::black());
    const auto fold = root->add<HXFoldView>(root->bounds());
    fold->setViewToFold(webView);
    fold->layer()->setPosition({});

    // The page of 1024 is folded into 512, so its halves meet at 256: x = 128 shows the blue left
    // half, 384 the red right half, and 700 the black root beyond the page.
    fold->foldLayer().setFoldWidth(512);
    EXPECT_TRUE(waitForColor({128, 200}, Qt::blue));
    EXPECT_EQ(ui.colorAt({384, 200}), Qt::red);
    EXPECT_EQ(ui.colorAt({700, 200}), Qt::black);

    // Now the upper and lower halves meet at 192: on the left, y = 96 is blue, 288 is red, and 500
    // lies below the folded page.
    fold->foldLayer().setFoldHeight(384);
    EXPECT_TRUE(waitForColor({200, 288}, Qt::red));
    EXPECT_EQ(ui.colorAt({200, 96}), Qt::blue);
    EXPECT_EQ(ui.colorAt({200, 500}), Qt::black);
    // Blue inverts to yellow and red to cyan. The change must show while the page is folded, which
    // a still picture of it could not do.
    page.evaluate("document.documentElement.style.filter = 'invert()'");
    EXPECT_TRUE(waitForColor({200, 96}, Qt::yellow));
    EXPECT_EQ(ui.colorAt({200, 288}), Qt::cyan);

    page.evaluate("document.documentElement.style.filter = ''");
    fold->foldLayer().setFoldAngle(0);
    // The white line is one pixel wide. Any blur or shift in the flat page would mix it with the
    // red pixels at 700 and 702.
    EXPECT_TRUE(waitForColor({701, 104}, Qt::white));
    EXPECT_EQ(ui.colorAt({700, 104}), Qt::red);
    EXPECT_EQ(ui.colorAt({702, 104}), Qt::red);
    page.tap("button");
    EXPECT_TRUE(page.waitFor("clicked"));
}

TEST_F(WebViewTest, OnlyAViewThatIsNotOpaqueShowsThroughItsPage)
{
    webView->setBackgroundColor(Color::black());
    show("<div style='height: 9px; background: red'></div>");
    ASSERT_TRUE(waitForColor({5, 5}, Qt::red));
    // An opaque view shows white where the page paints nothing, whatever its own background colour
    // is.
    EXPECT_EQ(ui.colorAt({5, 50}), Qt::white);

    webView->setOpaque(false);
    show("<div style='height: 9px; background: blue'></div>");
    ASSERT_TRUE(waitForColor({5, 5}, Qt::blue));
    // The new page and the ground beneath it may reach the screen in different frames.
    EXPECT_TRUE(waitForColor({5, 50}, Qt::black));
}

TEST_F(WebViewTest, AnEnlargedWindowGivesThePageMorePixelsNotMoreRoom)
{
    ui.resizeWindow({1280, 960});
    show("<button style='position: absolute; left: 900px; top: 700px' onclick='window.clicked = true'>Press</button>");
    // 1280 / 1024 and 960 / 768 are both 1.25, so the page keeps its width of 1024 and the pixel
    // ratio takes up the whole change.
    EXPECT_TRUE(page.waitFor("innerWidth === 1024 && devicePixelRatio === 1.25"));
    page.tap("button");
    EXPECT_TRUE(page.waitFor("clicked"));
}

} // namespace
} // namespace lumora
