// Publications, issues, articles and pictures, read from JSON.
#include "core/model/article.h"
#include "core/model/issue.h"
#include "core/model/publication.h"
#include "platform/base/device.h"
#include "platform/base/settings.h"
#include "support/log_capture.h"
#include "support/printers.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The result is unwrapped without a check, so this helper suits only input that parses as a JSON
// object. The test of refused input calls dataObjectFromJsonData itself and looks at the error.
template<class T>
std::shared_ptr<const T> parse(const QByteArray& json)
{
    return dataObjectFromJsonData<T>(json).value();
}

// Order and repeats are kept, so a test can compare the result with an exact sequence such as a,
// b, a. The pointers are dereferenced unchecked, so the list must hold no null.
QStringList idsOf(const std::vector<ArticleSummaryPtr>& articles)
{
    QStringList ids;
    for (const ArticleSummaryPtr& article : articles)
        ids += article->articleId;
    return ids;
}

// The initialisers are what the mapper has to leave alone when a key is absent or cannot be
// converted. Each differs from the zero or empty value of its type, so a default that was kept can
// be told from a field that was overwritten with nothing.
struct Sample final : QELDataObject {
    QString text = "default";
    unsigned count = 7;
    double seconds = 1.5;
    bool flag = true;

    // Members are passed by reference and already hold their defaults, so a read that fails simply
    // leaves them. A dot in the key steps into an inner object: "nested.text" is the text inside
    // nested.
    void map(const JsonMapper& json) override
    {
        json.read("nested.text", text);
        json.read("count", count);
        json.read("seconds", seconds);
        json.read("flag", flag);
    }
};

TEST(JsonMapper, ConvertsWhatItCanAndKeepsTheDefaultsOtherwise)
{
    // Must exist before the first parse, since the warning looked for at the end is written while
    // the cases run.
    const LogCapture log;
    // Each expected string is text, count, seconds and flag, with true printed as 1.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so its digits show that whole
    // numbers do not pass through one. A count out of range is clamped: 1e30 gives 4294967295, the
    // largest 32-bit unsigned value, and -3 gives 0. An empty string is a real value and replaces
    // the default text.
    const std::pair<const char*, const char*> cases[] = {
        {R"({})", "default 7 1.5 1"},
        {R"({"nested": null, "count": null, "seconds": null, "flag": null})", "default 7 1.5 1"},
        {R"({"nested": {"text": []}, "count": {}, "seconds": "soon", "flag": []})", "default 7 1.5 1"},
        {R"({"nested": {"text": 9007199254740993}, "count": "12", "seconds": 2, "flag": 0})",
            "9007199254740993 12 2 0"},
        {R"({"nested": {"text": 0.25}, "count": 1e30, "flag": "false"})", "0.25 4294967295 1.5 0"},
        {R"({"nested": {"text": ""}, "count": -3, "flag": false})", " 0 1.5 0"},
    };
    for (const auto& [json, expected] : cases) {
        const auto sample = parse<Sample>(json);
        EXPECT_EQ(QString("%1 %2 %3 %4").arg(sample->text).arg(sample->count).arg(sample->seconds).arg(sample->flag),
            expected);
    }
    // Comes from the third case, where seconds is the word "soon". It is the one case that has an
    // unconvertible value under that key.
    EXPECT_TRUE(log.contains("wrong type under \"seconds\""));
}

TEST(JsonMapper, RefusesAnythingButAJsonObject)
{
    // Covers empty input, a cut-off object, valid JSON of the wrong kind and text that is no JSON.
    // The 100,000 opening brackets check that deep nesting ends in an error and not in an
    // exhausted stack.
    for (const QByteArray& data : QByteArrayList{"", "{\"id\":", "[]", "null", "<html>", QByteArray(100'000, '[')}) {
        const auto issue = dataObjectFromJsonData<QELIssue>(data);
        // Has to stop the test, because error() on the next line may only be read from a result
        // that failed.
        ASSERT_FALSE(issue);
        EXPECT_EQ(issue.error().domain, kJsonMapperErrorDomain);
    }
}

TEST(Publication, FillsDefaultsAndSkipsWhatIsNoIssue)
{
    const LogCapture log;
    // The id is a number and comes out as the text "12", and so does the threshold of 60. A null
    // title gets the placeholder "Publication-title", whereas the empty title parsed further down
    // is kept as it is.
    const auto publication = parse<QELPublication>(R"({"id": 12, "title": null,
        "cachePurgeStrategy": {"type": "byIssue", "startThresholdMinutes": 60},
        "issues": [5, {"id": "a", "primaryColor": "#f008", "secondaryColor": "blue", "issueDate": "2014-10-06",
                       "liveStartDate": "soon"}, {"issueId": "unread"}]})");
    EXPECT_EQ(publication->publicationId, "12");
    EXPECT_EQ(publication->title, "Publication-title");
    EXPECT_EQ(parse<QELPublication>(R"({"title": ""})")->title, "");
    EXPECT_TRUE(publication->cachePurgeStrategy->isPurgeByIssue());
    EXPECT_EQ(publication->cachePurgeStrategy->startThresholdMinutes, "60");

    // Three entries go in and two come out. The bare 5 is dropped for not being an object, while
    // the object with the unread key "issueId" stays and merely has a null id.
    ASSERT_EQ(publication->issues.size(), 2u);
    const QELIssueSummary& issue = *publication->issues[0];
    // The short form "#f008" has its digits doubled to ff, 00, 00 and 88, the last being the
    // alpha: 0x88 is 136, and 136 / 255 is about 0.53.
    EXPECT_EQ(issue.primaryColor, Color::hex(0xff0000, 0x88 / 255.f));
    // The colour name "blue" is not understood, so the default colour is left in place.
    EXPECT_EQ(issue.secondaryColor, Color::hex(0x175065));
    EXPECT_EQ(issue.issueDate.date(), QDate(2014, 10, 6));
    // The text of a date is kept even when it cannot be parsed, so an invalid liveStartDate can
    // still be traced to what the server sent.
    EXPECT_EQ(issue.liveStartDateString, "soon");
    EXPECT_FALSE(issue.liveStartDate.isValid());
    EXPECT_TRUE(publication->issues[1]->issueId.isNull());
}

TEST(Issue, GetsAGenericSectionOnlyWhenTheKeyIsMissing)
{
    // Without a "sections" key the issue makes one section itself. It borrows the issue's title
    // and takes the articles in the order of the "articles" array, here b before a.
    const auto issue = parse<QELIssue>(R"({"title": "Mandag", "articles": [{"articleId": "b"}, {"articleId": "a"}]})");
    ASSERT_EQ(issue->sections().size(), 1u);
    EXPECT_EQ(issue->sections()[0]->sectionId, "generic");
    EXPECT_EQ(issue->sections()[0]->title, "Mandag");
    EXPECT_EQ(issue->sections()[0]->primaryColor, Color::hex(0x333333));
    EXPECT_THAT(idsOf(issue->sortedArticleList()), ElementsAre("b", "a"));

    // An empty array counts as an answer from the server: no generic section is made, and the
    // article is not listed although the issue holds it.
    EXPECT_THAT(
        parse<QELIssue>(R"({"sections": [], "articles": [{"articleId": "a"}]})")->sortedArticleList(), IsEmpty());
}

TEST(Issue, LooksArticlesUpThroughItsSections)
{
    // The data has two articles with the id "a", an item that names an article which does not
    // exist, and "b" once as an advert and once as an article. Both sections name b as their main
    // article.
    const auto issue = parse<QELIssue>(R"({
        "articles": [{"articleId": "a"}, {"articleId": "a", "access": {"second": true}},
                     {"articleId": "b", "formats": {"section_cover": {"coverImage": {"identifier": "cover"}}}}],
        "sections": [
            {"mainArticleId": "b", "items": [{"id": "b", "type": "advert"}, {"id": "a", "type": "article"},
                                             {"id": "gone", "type": "article"}]},
            {"mainArticleId": "b", "items": [{"id": "b", "type": "article"}, {"id": "a", "type": "article"}]}]})");

    // Only items of type article whose id is known are listed, so the advert and "gone" drop out
    // of the first section. An article that stands in two sections is listed twice.
    EXPECT_THAT(idsOf(issue->sortedArticleList()), ElementsAre("a", "b", "a"));
    // Of two articles with the same id the first one wins.
    EXPECT_EQ(issue->summaryForID("a"), issue->articles()[0]);
    // This index is a position in sortedArticleList(), where the advert does not count, so a is at
    // 0 although it is the second item of its section.
    EXPECT_EQ(issue->indexOfArticleWithID("a"), 0u);
    EXPECT_FALSE(issue->indexOfArticleWithID("gone"));
    // This index counts the items of all sections instead, adverts and unknown ids included: 0 is
    // b, 1 is a, 2 is gone, 3 is b and 4 is a. Index 2 therefore gives null, as does 5, which is
    // past the end. The two kinds of index must not be mixed.
    EXPECT_EQ(issue->summaryForArticleAtIndex(0)->articleId, "b");
    EXPECT_FALSE(issue->summaryForArticleAtIndex(2));
    EXPECT_EQ(issue->summaryForArticleAtIndex(4)->articleId, "a");
    EXPECT_FALSE(issue->summaryForArticleAtIndex(5));
    // A section gets its main article's cover only if that article is among its article items. In
    // the first section b is just an advert, so there is no cover.
    EXPECT_FALSE(issue->coverImageForSection(*issue->sections()[0]));
    EXPECT_EQ(issue->coverImageForSection(*issue->sections()[1])->identifier, "cover");

    // setSections() has to renew the lookup by id as well: with only the second section, b comes
    // first and a moves from 0 to 1. The original must not notice, so the copy may not share that
    // state with it.
    QELIssue copy = *issue;
    copy.setSections({issue->sections()[1]});
    EXPECT_EQ(copy.indexOfArticleWithID("a"), 1u);
    EXPECT_EQ(issue->sortedArticleList().size(), 3u);
}

// Shared by the two article tests. The format is found by its key "ipad_landscape", not by the
// differing formatName inside it. Assets stand both on the format and on its pages, and the second
// page has none.
constexpr const char* kArticle = R"({"articleId": "7", "access": {"quor": ["plus"]}, "formats": {
    "broken": 3,
    "ipad_landscape": {"formatName": "other", "title": "Tittel", "updated": "2014-10-06T08:30:05Z",
        "service": {"assetsBaseUrl": "https://base"},
        "assets": {"stylesheets": ["a.css", "http://x/b.css", "HTTP://c", 4], "scripts": ["ignored.js"]},
        "pages": [{"assets": {"images": [{"urls": {"1x": "one", "3x": "three"}}, {"urls": {"4x": "four"}}, null]}},
                  {"text": "blåbær"}, {"assets": {"stylesheets": ["a.css"]}}]}}})";

TEST(Article, ListsTheAssetsOfTheDevicesFormat)
{
    const LogCapture log;
    const auto article = parse<QELArticle>(kArticle);
    // Stylesheets of the format come first, then each page's assets in page order, with repeats
    // kept. A relative address is appended to the base as plain text, so no slash is added. The
    // number 4, the scripts and the null image are left out. At ratio 2 the first image falls back
    // to its 1x address, and the one that has only 4x gives nothing.
    EXPECT_THAT(article->completeAssetListUsePixelRatio(2),
        ElementsAre("https://basea.css", "http://x/b.css", "https://baseHTTP://c", "one", "https://basea.css"));
    // At ratio 3 the first image has an exact match, which takes the place of "one" after the
    // three stylesheets, at position 3.
    EXPECT_EQ(article->completeAssetListUsePixelRatio(3).value(3), "three");
    // The article has no format for a phone, so the list is empty. The device kind is shared by
    // the whole process and is set back below for the tests that run later.
    Device::setKind(DeviceKind::Phone);
    EXPECT_THAT(article->completeAssetList(), IsEmpty());
    Device::setKind(DeviceKind::Tablet);
}

TEST(Article, SurvivesABrokenFormatAndBecomesAnIssueOfItsOwn)
{
    const LogCapture log;
    const auto article = parse<QELArticle>(kArticle);
    // The entry "broken": 3 raises the flag but does not stop the other format from being read, so
    // both facts are checked together.
    EXPECT_TRUE(article->formatError);
    ASSERT_EQ(article->formats.size(), 1u);
    // Each page is kept as JSON text. Parsing the second page again shows that its letters outside
    // ASCII survive the trip.
    EXPECT_EQ(QJsonDocument::fromJson(article->formats[0]->rawPageStrings.value(1).toUtf8())["text"], "blåbær");

    // An article opened alone is wrapped in an issue with the fixed id "single", so code that
    // expects an issue can show it. Access rules and the format's summary have to come along.
    const IssuePtr issue = QELIssue::issueForArticleSummary(article->articleSummary());
    EXPECT_EQ(issue->issueId, "single");
    ASSERT_THAT(idsOf(issue->sortedArticleList()), ElementsAre("7"));
    EXPECT_EQ(issue->summaryForID("7")->access, article->access);
    const CafSummaryPtr format = issue->summaryForID("7")->formatForKey("ipad_landscape");
    ASSERT_TRUE(format);
    EXPECT_EQ(format->title, "Tittel");
    // Pages are counted whether or not they have assets, so the text-only page is one of the
    // three.
    EXPECT_EQ(format->numberOfPages, 3u);
    EXPECT_EQ(format->updated.time(), QTime(8, 30, 5));
}

TEST(CardPresentation, AnEmptySetIsNoPicture)
{
    const auto format = parse<QELCafSummary>(R"({"metaArticleCardPresentation": {"imagesPreSized":
        {"16_9": [], "4_3": "wrong", "1_1": [{"width": 10, "height": 10, "url": "square"}]}}})");
    // The 16_9 set is empty and the picture under 1_1 is not used in its place, so there is no
    // card image. The question whether any set has pictures is still answered with yes.
    EXPECT_FALSE(format->cardImages());
    EXPECT_FALSE(format->cardPresentation->hasAnyPresizedImagesWithKey("4_3"));
    EXPECT_TRUE(format->cardPresentation->hasAnyPresizedImages());
}

TEST(PresizedImages, ChoosesTheBestFitOrElseTheWidest)
{
    // Deliberately out of order, so the choice cannot depend on the order in which the server
    // lists the sizes.
    const QELPresizedImages images({{1024, 576, "1024"}, {320, 180, "320"}, {640, 360, "640"}});
    // The 320 picture serves up to 355, as nine tenths of 355 is 319.5, but not 356, where it
    // would be 320.4. The 640 picture is taken from 512 on, being 1.25 times that width. Widths
    // from 356 to 511 fall between the two and get the widest, as do those too wide for 640.
    const std::pair<unsigned, const char*> cases[] = {{100, "320"}, {355, "320"}, {356, "1024"}, {511, "1024"},
        {512, "640"}, {700, "640"}, {800, "1024"}, {2000, "1024"}};
    for (const auto& [width, url] : cases)
        EXPECT_EQ(images.urlTextWithImageWidth(width), url) << width;
    // The answer is the widest picture in the set, even for a tiny box.
    EXPECT_EQ(images.maxWidthForImageSize({1, 1}), 1024);
    EXPECT_FALSE(QELPresizedImages(QJsonArray()).urlWithImageWidth(100).isValid());
}

TEST(ServerImage, CutsTheHeightAndGivesZeroWithoutDimensions)
{
    // The height follows from the proportions and is cut, not rounded: 641 * 900 / 1600 is 360.56
    // and gives 360. A width of 0 or dimensions of null must lead to a height of 0 rather than a
    // division by zero.
    const std::tuple<const char*, unsigned, const char*> cases[] = {
        {R"({"width": 1600, "height": 900})", 640, "width=640,height=360,"},
        {R"({"width": 1600, "height": 900})", 641, "width=641,height=360,"},
        {R"({"width": 0, "height": 900})", 640, "width=640,height=0,"},
        {"null", 640, "width=640,height=0,"},
    };
    for (const auto& [dimensions, width, query] : cases) {
        const auto image = parse<QELImage>(
            QByteArray(R"({"baseUrl": "https://i/", "identifier": "x", "originalDimensions": )") + dimensions + "}");
        // Only the beginning is compared, because the token at the end depends on the signing key
        // in the settings.
        EXPECT_THAT(image->urlTextWithImageWidth(width).toStdString(),
            testing::StartsWith(std::string("https://i/x.jpg?t[]=thumbnail:") + query + "fit=outbound&accessToken="));
    }
    // Without a base address no request can be formed, and the result is an empty text rather than
    // a signed fragment.
    EXPECT_EQ(parse<QELImage>(R"({"identifier": "x"})")->urlTextWithImageWidth(640), "");
}

TEST(ServerImage, SignsWithTheKeyOfTheSettings)
{
    // The second test case of RFC 4231.
    Settings::set("imageSigningKey", "Jefe");
    // The signature covers the text exactly as it is passed in and is appended to it as lower-case
    // hex. Anything added to an address after signing would not be covered.
    EXPECT_EQ(QELImage::addHmacSha256SignatureToUrl("what do ya want for nothing?"),
        "what do ya want for nothing?&accessToken=5bdf81fabd1634cb875393e6219e324d695bee917f96e4b4592311c41fc939ef");
}

} // namespace
} // namespace lumora
