// The article renderer: sets the page that "renderPage" brings, and says when it may be shown.
// Stylesheets and pictures are taken by their web addresses; the app answers those from its store when it can.
"use strict";

const longestAssetWait = 4000;
const smallestTextScale = 0.7;

const stylesheets = new Map();
let latestRender = null;

function element(tag, className, ...children) {
    const made = document.createElement(tag);
    made.className = className;
    made.append(...children.filter(Boolean));
    return made;
}

// A stylesheet that failed is forgotten, so that the next page tries it again.
function loadStylesheet(address) {
    if (!stylesheets.has(address)) {
        stylesheets.set(address, new Promise((resolve) => {
            const link = Object.assign(document.createElement("link"), { rel: "stylesheet", href: address });
            link.onload = resolve;
            link.onerror = () => {
                stylesheets.delete(address);
                link.remove();
                resolve();
            };
            document.head.append(link);
        }));
    }
    return stylesheets.get(address);
}

// Offline, the app holds only one of the ratios, so the others are tried in turn.
async function loadPicture(image, urls) {
    for (const address of new Set([urls[`${Math.floor(devicePixelRatio)}x`], ...Object.values(urls).reverse()])) {
        const isLoaded = address && await new Promise((resolve) => {
            image.onload = () => resolve(true);
            image.onerror = () => resolve(false);
            image.src = address;
        });
        if (isLoaded)
            return;
    }
    image.hidden = true;
}

function buildBlock(block, page, loads) {
    if (block.type !== "picture")
        return element({ heading: "h2", quote: "blockquote" }[block.type] ?? "p", block.type, block.text);
    const image = Object.assign(document.createElement("img"), { alt: "", draggable: false });
    loads.push(loadPicture(image, page.assets.images[block.image].urls));
    return element("figure", "picture", element("div", "frame", image),
        element("figcaption", "", block.caption, " ", element("span", "credit", block.credit)));
}

function buildLink({ label, text, url }) {
    const link = element("a", "link", element("b", "", label), element("span", "", text));
    return Object.assign(link, { href: url, draggable: false });
}

function buildPage(page, loads) {
    const blocks = (page.body ?? []).map((block) => buildBlock(block, page, loads));
    const picture = blocks[0]?.matches("figure") && blocks.shift();
    const isFirst = !(page.number > 1);
    // Beside the picture, a quote has more room than it would have in a column.
    const quoteIndex = isFirst ? -1 : blocks.findIndex((block) => block.matches("blockquote"));
    const quote = quoteIndex >= 0 && blocks.splice(quoteIndex, 1)[0];

    const article = element("article", page.template ?? "wide",
        element("div", "folio", element("b", "", page.section), element("span", "", isFirst ? page.date : page.title)),
        isFirst && element("header", "",
            element("p", "kicker", page.kicker, page.isPaid && element("span", "plus", "Lumora+")),
            element("h1", "", page.title),
            element("p", "preamble", page.preamble),
            page.byline && element("p", "byline", "Av ", element("b", "", page.byline))),
        picture,
        quote,
        element("div", "text", ...blocks),
        element("footer", "", page.link && buildLink(page.link),
            page.count > 1 && element("span", "number", `${page.number} av ${page.count}`)));
    article.classList.toggle("quoted", Boolean(quote));
    if (page.color)
        article.style.setProperty("--accent", page.color);
    return article;
}

// Pictures take up the slack of a page. When there is none, or a word is wider than the page, the type gives way.
function fit(article) {
    const shrink = (target, property, overflows) => {
        target.style.removeProperty(property);
        for (let scale = 0.97; overflows() && scale >= smallestTextScale; scale -= 0.03)
            target.style.setProperty(property, scale);
    };
    const title = article.querySelector("h1");
    if (title)
        shrink(title, "--title-scale", () => title.scrollWidth > title.clientWidth);
    shrink(article, "--scale", () => article.scrollHeight > article.clientHeight + 1);
}

async function render(request) {
    latestRender = request;
    const page = request.json;
    const absolute = (path) => (/^https?:\/\//.test(path) ? path : request.assetsBaseUrl + path);
    const styles = Promise.all((page.assets?.stylesheets ?? []).map((path) => loadStylesheet(absolute(path))));
    const loads = [];
    const article = buildPage(page, loads);
    document.body.replaceChildren(article);
    scrollTo(0, 0);

    // Measuring the styled page is what makes its fonts load.
    loads.push(styles.then(() => fit(article)).then(() => document.fonts.ready).then(() => fit(article)));
    await Promise.race([Promise.all(loads), new Promise((resolve) => setTimeout(resolve, longestAssetWait))]);
    if (latestRender !== request)
        return;

    // The app stops listening at the first answer, so only the last word is sent.
    app.send(request.onReadyForDisplay);
}

app.event.on("renderPage", (request) => render(request).catch((error) => app.send("error", { reason: `${error}` })));
addEventListener("resize", () => document.querySelectorAll("article").forEach(fit));
addEventListener("load", () => app.send("integrationLoaded"));
