// Runs in every frame of every page, in a world of its own that the page cannot reach, and tells the web view what the
// engine does not. It speaks through the console: that needs no set-up, works in subframes, and keeps its order with
// the frame's navigations. The web view fills in the mark by which it knows these lines.
"use strict";

(() => {
    const tell = (kind, details) => console.debug("%MARK%" + JSON.stringify({ kind, ...details }));
    const listen = (type, listener) => addEventListener(type, listener, true);

    // Event addresses are not valid URLs to the engine, which would lose their text, their order or the page.

    const isEvent = (address) => address?.startsWith("event:");

    function reportEventFrames(records) {
        const isNewSource = (record, frame) => record.type === "attributes" && record.target === frame;
        const sourceAfter = (index, frame) => {
            const next = records.find((record, at) => at > index && isNewSource(record, frame));
            return next ? next.oldValue : frame.getAttribute("src");
        };
        const framesIn = (node) => (node.localName === "iframe" ? [node] : [...node.querySelectorAll?.("iframe") ?? []]);
        const added = new Set();
        records.forEach((record, index) => {
            // A frame is met again when its parent was added in the same batch.
            const frames = record.type === "attributes"
                ? [record.target].filter((node) => node.localName === "iframe")
                : [...record.addedNodes].flatMap(framesIn).filter((frame) => !added.has(frame) && added.add(frame));
            frames.map((frame) => sourceAfter(index, frame)).filter(isEvent).forEach((url) => tell("event", { url }));
        });
    }

    const frameObserver = new MutationObserver(reportEventFrames);
    frameObserver.observe(document, { childList: true, subtree: true, attributeFilter: ["src"], attributeOldValue: true });

    window.navigation?.addEventListener("navigate", (event) => {
        const url = event.destination.url;
        if (!isEvent(url))
            return;
        event.preventDefault();
        reportEventFrames(frameObserver.takeRecords());
        if (window.frameElement?.getAttribute("src") !== url)
            tell("event", { url });
    });

    // The engine calls every navigation of a script's a link click.
    listen("click", (event) => {
        const link = event.isTrusted && event.composedPath().find((node) => node.matches?.("a[href], area[href]"));
        if (link)
            tell("tap", { url: link.href });
    });

    // The mouse stands for a finger: a drag carries nothing off, and selects only in fields or after a double click.

    const isField = (node) => Boolean(node?.isContentEditable || node?.matches?.(
        "textarea, input:not([type=button], [type=submit], [type=reset], [type=checkbox], [type=radio], [type=range])"));
    let isPlainPress = false;
    // A touch that a gesture has taken is released far outside, which the engine would count as a click on the root.
    const farOutside = -1000;
    listen("click", (event) => event.clientX < farOutside && event.stopImmediatePropagation());
    listen("dragstart", (event) => event.preventDefault());
    listen("mousedown", (event) => (isPlainPress = event.detail < 2 && !isField(event.target)));
    listen("mouseup", () => (isPlainPress = false));
    listen("selectstart", (event) => {
        if (isPlainPress) {
            event.preventDefault();
            getSelection().removeAllRanges();
        }
    });
    listen("focusin", (event) => tell("editing", { isEditing: isField(event.composedPath()[0]) }));
    listen("focusout", (event) => isField(event.relatedTarget) || tell("editing", { isEditing: false }));

    if (window !== top)
        return;

    const lastTold = new Map();
    function tellIfChanged(kind, details) {
        const text = JSON.stringify(details);
        if (lastTold.get(kind) !== text)
            tell(kind, details);
        lastTold.set(kind, text);
    }

    const reportPage = () => tellIfChanged("page", { url: location.href, title: document.title });

    // The app's scroll views do the scrolling. The page itself is region 0.

    const regionIds = new WeakMap();
    let regionCount = 0;
    let regions = new Map();
    // Where the app has put each, so that it is not told of its own doing.
    const knownOffsets = new WeakMap();
    const scroller = () => document.scrollingElement ?? document.documentElement;
    const offsetOf = (element) => ({ x: element.scrollLeft, y: element.scrollTop });

    // Less than two pixels is what rounding leaves at odd zoom factors.
    const beyond = (whole, shown) => (whole - shown < 2 ? 0 : whole - shown);

    function measurePage() {
        const root = document.documentElement;
        if (!root)
            return;
        const rootStyle = getComputedStyle(root);
        const style = rootStyle.overflow === "visible" && document.body ? getComputedStyle(document.body) : rootStyle;
        const isLocked = (overflow) => overflow === "hidden" || overflow === "clip";
        tellIfChanged("range", {
            x: isLocked(style.overflowX) ? 0 : beyond(scroller().scrollWidth, innerWidth),
            y: isLocked(style.overflowY) ? 0 : beyond(scroller().scrollHeight, innerHeight),
        });
    }

    // An element in sight that scrolls by itself, or that keeps touches for the page.
    function describeRegion(element) {
        const box = element.getBoundingClientRect();
        const [left, right] = [Math.max(box.left, 0), Math.min(box.right, innerWidth)];
        const [upper, lower] = [Math.max(box.top, 0), Math.min(box.bottom, innerHeight)];
        if (left >= right || upper >= lower || element === scroller())
            return null;
        const style = getComputedStyle(element);
        const scrolls = (overflow) => overflow === "auto" || overflow === "scroll";
        const range = {
            x: scrolls(style.overflowX) ? beyond(element.scrollWidth, element.clientWidth) : 0,
            y: scrolls(style.overflowY) ? beyond(element.scrollHeight, element.clientHeight) : 0,
        };
        const keepsTouches = style.touchAction === "none" || element.matches("input[type=range]");
        if (!keepsTouches && !range.x && !range.y)
            return null;
        if (!element.contains(document.elementFromPoint((left + right) / 2, (upper + lower) / 2)))
            return null;
        if (!regionIds.has(element))
            regionIds.set(element, ++regionCount);
        const frame = { x: left, y: upper, width: right - left, height: lower - upper };
        return { id: regionIds.get(element), frame, range, offset: offsetOf(element), keepsTouches };
    }

    function measureRegions() {
        regions = new Map();
        const found = [];
        for (const element of document.querySelectorAll("body, body *")) {
            const region = describeRegion(element);
            if (region) {
                regions.set(region.id, element);
                found.push(region);
            }
        }
        tellIfChanged("regions", { regions: found });
    }

    function measure() {
        reportPage();
        measurePage();
        measureRegions();
    }

    const measuringPause = 120;
    let measuring = 0;
    function measureSoon() {
        measuring ||= setTimeout(() => {
            measuring = 0;
            measure();
        }, measuringPause);
    }

    listen("scroll", (event) => {
        const element = event.target === document ? scroller() : event.target;
        const id = event.target === document ? 0 : regionIds.get(element);
        const offset = offsetOf(element);
        if (id !== undefined && JSON.stringify(offset) !== JSON.stringify(knownOffsets.get(element))) {
            knownOffsets.delete(element);
            measurePage();
            tell("scroll", { id, offset });
        }
        measureSoon();
    });

    window.agent = {
        scroll(id, left, upper) {
            const element = id ? regions.get(id) : scroller();
            if (!element)
                return;
            element.scrollTo({ left, top: upper, behavior: "instant" });
            knownOffsets.set(element, offsetOf(element));
        },
        endEditing: () => isField(document.activeElement) && document.activeElement.blur(),
    };

    const contentObserver = new MutationObserver(measureSoon);
    contentObserver.observe(document, { childList: true, subtree: true, attributes: true, characterData: true });
    addEventListener("DOMContentLoaded", () => {
        reportPage();
        const sizeObserver = new ResizeObserver(measurePage);
        [document.documentElement, document.body].filter(Boolean).forEach((element) => sizeObserver.observe(element));
    });
    addEventListener("load", measure);
    // The loads of pictures and stylesheets do not reach the window.
    document.addEventListener("load", measureSoon, true);
    ["resize", "transitionend", "animationend"].forEach((type) => listen(type, measureSoon));
    window.navigation?.addEventListener("currententrychange", reportPage);
    tell("document", {});
    reportPage();
})();
