// Small cards and issues for the tests of this folder.
#pragma once

#include "core/model/issue.h"
#include "ui/components/appearance_proxy.h"

#include <gmock/gmock.h>

namespace lumora {

class CardTest : public testing::Test {
protected:
    // A fatal failure here keeps the body of the test from running.
    void SetUp() override { ASSERT_TRUE(applyAppStylesheet()); }
};

// Tests fill this by position, as in {"Tittel", "Ingress", "", "", picture}, so a new or moved
// field changes their meaning without a compile error.
struct CardParts {
    QString title{};
    QString preamble{};
    QString source{};
    QString layout{};
    QString pictureUrl{};
};

inline CardPresentationPtr cardWith(const CardParts& parts)
{
    auto card = std::make_shared<QELArticleCardPresentation>();
    card->title = parts.title;
    card->preamble = parts.preamble;
    card->commentSource = parts.source;
    card->layout = parts.layout;
    // With no address the card gets no entry for a picture at all, which is how tests ask for a
    // card without one.
    if (!parts.pictureUrl.isEmpty())
        card->imagesPreSized[kCardImageAspectKey]
            = std::make_shared<QELPresizedImages>(std::vector<QELPresizedImage>{{320, 180, parts.pictureUrl}});
    return card;
}

// An article with one format for each of the cards, which may be null.
inline ArticleSummaryPtr articleWith(const QString& id, const std::vector<CardPresentationPtr>& cards)
{
    auto article = std::make_shared<QELArticleSummary>();
    article->articleId = id;
    for (const CardPresentationPtr& card : cards) {
        // A null card still gets its format, so a test can put an empty format before a filled
        // one.
        auto format = std::make_shared<QELCafSummary>();
        format->cardPresentation = card;
        article->formats.push_back(format);
    }
    return article;
}

// The article "2.0" is the first of the third section.
inline IssuePtr issueWith(const std::vector<int>& articlesInSections)
{
    // Ids and titles count from 0 by the sections finished so far: {1, 0, 2} gives the articles
    // "0.0", "2.0" and "2.1", and a middle section with a title but no items.
    std::vector<SectionPtr> sections;
    std::vector<ArticleSummaryPtr> articles;
    for (const int count : articlesInSections) {
        auto section = std::make_shared<QELSection>();
        section->title = QString("Seksjon %1").arg(sections.size());
        for (int i = 0; i < count; ++i) {
            auto item = std::make_shared<QELSectionItem>();
            item->identifier = QString("%1.%2").arg(sections.size()).arg(i);
            item->type = "article";
            // The article goes into one flat list for the whole issue; its section item refers to
            // it by the identifier, so the two must be the same.
            articles.push_back(
                articleWith(item->identifier, {cardWith({"Sak " + item->identifier, "En kort ingress"})}));
            section->items.push_back(item);
        }
        sections.push_back(section);
    }
    auto issue = std::make_shared<QELIssue>();
    issue->publicationId = "daily";
    issue->issueId = "today";
    issue->setArticles(articles);
    issue->setSections(sections);
    return issue;
}

} // namespace lumora
