/*
 * Works out what is on sale from a fixed table of publications, the options and one date taken as
 * today. A date and an edition number become a summary with an id, and placeOf() and seeded dice
 * turn a position in it into an article. Ids go the other way: they are taken apart, the summary
 * is built again and the two ids must agree. Extra editions, withdrawals and revised titles are
 * the state that changes, under one non-recursive mutex, so a method must release it before
 * calling another that locks.
 */
#include "newsstand/paper/catalogue.h"

#include "newsstand/dice.h"

#include <QLocale>

namespace lumora::newsstand {

namespace {

const QString idDateFormat = QStringLiteral("yyyyMMdd");
constexpr int paidEvery = 4;

QString norwegian(QDate date, const QString& format)
{
    // Norwegian day and month names are lower case, hence the capital. The date must be valid,
    // since an empty text has no first character.
    QString text = QLocale(QLocale::NorwegianBokmal, QLocale::Norway).toString(date, format);
    text.front() = text.front().toUpper();
    return text;
}

int usualArticleCount(const Publication& publication)
{
    int count = 0;
    for (const auto& section : publication.sections)
        count += section.articleCount;
    return count;
}

struct Place {
    const Publication::Section* section = nullptr;
    int indexInSection = 0;
};

// Whatever the size of the issue, each section keeps its share of it.
Place placeOf(const IssueSummary& issue, int index)
{
    // Each section ends at its running share of the usual count, scaled to this issue and rounded
    // up. Sections of 6, 2, 3, 2, 3 and 3 make 19, so in an issue of 10 they end at 4, 5, 6, 7, 9
    // and 10. The last end equals the article count, so any index from 0 to one below it finds a
    // section.
    const int usualCount = usualArticleCount(*issue.publication);
    int share = 0;
    int start = 0;
    for (const auto& section : issue.publication->sections) {
        share += section.articleCount;
        const int end = (share * issue.articleCount + usualCount - 1) / usualCount;
        if (index < end)
            return {&section, index - start};
        start = end;
    }
    Q_UNREACHABLE();
}

} // namespace

QString longDate(QDate date) { return norwegian(date, "dddd d. MMMM yyyy"); }

Catalogue::Catalogue(const NewsstandOptions& options)
    : m_options(options)
    , m_today(options.today.isValid() ? options.today : QDate::currentDate())
{
}

const QList<Publication>& Catalogue::publications()
{
    // Built once and kept, because summaries and callers hold plain pointers into this list. An id
    // must have no dash, since issue() reads the publication id up to the first one.
    static const QList<Publication> all = [] {
        const Desk news{"nyheter", "Nyheter", QColor(0x175065)};
        const Desk opinion{"meninger", "Meninger", QColor(0xa63d2f)};
        const Desk business{"okonomi", "Økonomi", QColor(0x2f6b4f)};
        const Desk science{"viten", "Viten", QColor(0x3d4f9c)};
        const Desk culture{"kultur", "Kultur", QColor(0x8a3a6b)};
        const Desk sport{"sport", "Sport", QColor(0xc2571a)};
        const Desk food{"mat", "Mat", QColor(0x9a6a12)};
        const Desk travel{"reise", "Reise", QColor(0x137a80)};
        return QList<Publication>{
            {sample::daily, "Lumora", "", news.color, 1,
                {{news, 6}, {opinion, 2}, {business, 3}, {science, 2}, {culture, 3}, {sport, 3}}},
            {sample::weekend, "Lumora Helg", "Helg", opinion.color, 7,
                {{science, 3}, {travel, 3}, {culture, 3}, {food, 3}}},
            {sample::latest, "Siste nytt", "Siste nytt", science.color, 1, {{business, 3}, {news, 3}, {sport, 2}}},
            {sample::sport, "Lumora Sport", "Sport", sport.color, 1, {{sport, 4}, {opinion, 2}}},
            {sample::culture, "Lumora Kultur", "Kultur", culture.color, 7, {{culture, 4}, {opinion, 2}, {science, 2}}},
            {sample::food, "Lumora Mat", "Mat", food.color, 7, {{food, 4}, {travel, 2}}},
            {sample::travel, "Lumora Reise", "Reise", travel.color, 7, {{travel, 4}, {food, 2}}},
        };
    }();
    return all;
}

const Publication* Catalogue::publication(const QString& id)
{
    for (const Publication& publication : publications()) {
        if (publication.id == id)
            return &publication;
    }
    return nullptr;
}

QDate Catalogue::newestDate(const Publication& publication) const
{
    // The weeklies come out on Saturdays, so that yesterday's downloads are still on sale today.
    const bool isWeekly = publication.daysBetweenIssues == 7;
    // Counts the days since Saturday, which Qt numbers 6: Sunday is 7 and gives 8 % 7 = 1, Friday
    // is 5 and gives 6.
    return m_today.addDays(isWeekly ? -((m_today.dayOfWeek() + 7 - Qt::Saturday) % 7) : 0);
}

IssueSummary Catalogue::summary(const Publication& publication, QDate date, int extraEdition) const
{
    IssueSummary issue{.id = publication.id + '-' + date.toString(idDateFormat), .publication = &publication};
    issue.title = norwegian(date, "dddd d. MMMM");
    if (extraEdition) {
        issue.id += 'x' + QString::number(extraEdition);
        issue.title = QString("%1. ekstrautgave %2").arg(extraEdition).arg(norwegian(date, "d. MMMM"));
    }
    // Noon falls on the same date in nearly every time zone.
    issue.published = QDateTime(date, QTime(12, 0), Qt::UTC).addSecs(60 * extraEdition);
    issue.extraEdition = extraEdition;
    issue.articleCount = m_options.articleCount ? m_options.articleCount : usualArticleCount(publication);
    return issue;
}

QList<IssueSummary> Catalogue::issues(const QString& publicationId, int limit) const
{
    const Publication* publication = Catalogue::publication(publicationId);
    if (!publication)
        return {};

    const std::scoped_lock lock(m_mutex);
    QList<IssueSummary> issues;
    // Negative ages stand for extra editions, highest number first: with two of them the ages run
    // -2, -1, 0, 1, giving x2, x1, the newest ordinary issue and the one before it. Extras carry
    // today's date, even for a weekly. Withdrawn issues do not count towards the limit.
    for (int age = -m_extraEditions.value(publicationId); age < m_options.issueCount && issues.size() < limit; ++age) {
        const auto issue = age < 0
            ? summary(*publication, m_today, -age)
            : summary(*publication, newestDate(*publication).addDays(-age * publication->daysBetweenIssues), 0);
        if (!m_withdrawn.contains(issue.id))
            issues << issue;
    }
    return issues;
}

QString Catalogue::latestIssueId(const QString& publicationId) const { return issues(publicationId, 1).value(0).id; }

std::optional<IssueSummary> Catalogue::issue(const QString& id) const
{
    const Publication* publication = Catalogue::publication(id.section('-', 0, 0));
    const QDate date = QDate::fromString(id.section('-', 1).section('x', 0, 0), idDateFormat);
    const int extraEdition = id.section('-', 1).section('x', 1).toInt();
    if (!publication || !date.isValid())
        return std::nullopt;

    const std::scoped_lock lock(m_mutex);
    const qint64 age = date.daysTo(newestDate(*publication));
    const int step = publication->daysBetweenIssues;
    // An extra edition is out only today and up to the published number. An ordinary issue must
    // lie a whole number of steps back: for a weekly with an issueCount of 3, ages 0, 7 and 14
    // pass, while 21 does not.
    const bool isOut = extraEdition ? date == m_today && extraEdition <= m_extraEditions.value(publication->id)
                                    : age >= 0 && age % step == 0 && age / step < m_options.issueCount;
    const auto issue = summary(*publication, date, std::max(extraEdition, 0));
    // Comparing with the rebuilt id turns away other spellings of the same issue, such as an
    // ending of x0 or x01.
    if (!isOut || issue.id != id || m_withdrawn.contains(id))
        return std::nullopt;
    return issue;
}

Article Catalogue::article(const IssueSummary& issue, int index) const
{
    static const QStringList links{"article", "site", "", "video", "game"};
    const auto [section, indexInSection] = placeOf(issue, index);
    Article article{.id = issue.articleId(index), .issue = issue, .index = index, .desk = section->desk};
    article.opensSection = indexInSection == 0;
    article.isPaid = index % paidEvery == 2;
    article.link = issue.articleCount > 1 ? links.value(index) : QString();

    // Long and short stories take turns, and each issue starts one further along the desk's shelf.
    const auto length = indexInSection % 2 ? StoryLength::OnePage : StoryLength::SeveralPages;
    // Dividing by the interval makes the numbers of neighbouring issues differ by one, for the
    // weeklies too.
    const qint64 issueNumber
        = issue.published.date().toJulianDay() / issue.publication->daysBetweenIssues + issue.extraEdition;
    // The shelf start has dice of its own, so it is the same in every issue. The article's dice
    // serve tellStory() first, so a change in its number of draws also changes pictureSeed.
    const quint32 shelfStart = Dice(m_options.seed, issue.publication->id + section->desk.id).next();
    Dice dice(m_options.seed, article.id);
    article.story = tellStory(section->desk.id, length, shelfStart + issueNumber + indexInSection / 2, dice);
    article.pictureSeed = dice.below(1'000'000);

    const std::scoped_lock lock(m_mutex);
    if (const QStringList titles = m_revisedTitles.value(article.id); !titles.isEmpty()) {
        article.story.title = titles.last();
        article.revision = int(titles.size());
    }
    return article;
}

QList<Article> Catalogue::articles(const IssueSummary& issue) const
{
    QList<Article> articles;
    for (int index = 0; index < issue.articleCount; ++index)
        articles << article(issue, index);
    return articles;
}

std::optional<Article> Catalogue::article(const QString& id) const
{
    const auto issue = this->issue(id.section('-', 0, 1));
    const int number = id.section('-', 2).toInt();
    if (!issue || number < 1 || number > issue->articleCount)
        return std::nullopt;
    return article(*issue, number - 1);
}

QStringList Catalogue::extraAssetNames(const Article& article) const
{
    QStringList names;
    // Deals the assets out in turn: with 19 articles and 40 assets, index 1 gets numbers 1, 20 and
    // 39.
    for (int number = article.index; number < m_options.extraAssetCount; number += article.issue.articleCount)
        names << article.issue.id + "-asset" + QString::number(number);
    return names;
}

QString Catalogue::publishIssue(const QString& publicationId)
{
    {
        // The inner block releases the mutex before latestIssueId(), which locks it again through
        // issues(); holding on to it would deadlock.
        const std::scoped_lock lock(m_mutex);
        ++m_extraEditions[publicationId];
    }
    return latestIssueId(publicationId);
}

void Catalogue::withdrawIssue(const QString& id)
{
    const std::scoped_lock lock(m_mutex);
    // The count of extra editions stays as it is, so the number of a withdrawn extra is not given
    // out again.
    m_withdrawn << id;
}

void Catalogue::reviseArticle(const QString& id, const QString& title)
{
    const std::scoped_lock lock(m_mutex);
    // Every call adds an entry, even for an unchanged title, since the length of the list is the
    // revision number.
    m_revisedTitles[id] << title;
}

} // namespace lumora::newsstand
