// The sample paper is the app's shop window, so a change of faces, styles or stories must leave its headlines whole.
#include "contents_fixture.h"
#include "platform/base/device.h"
#include "ui/cards/group/group_layout.h"

namespace lumora {
namespace {

class SampleCardsTest : public ContentsTest, public testing::WithParamInterface<DeviceKind> {
protected:
    static void expectWholeTitles(const QELArticleCPGroupRow& row)
    {
        for (const auto& item : row.items) {
            item->calculateInstructions();
            const TextBoxPtr title = item->cachedInstructions->title.textBox;
            ASSERT_TRUE(title && !title->lines().empty()) << qPrintable(item->cardData()->title);
            const bool endsInEllipsis = title->lines().back().lineRef().string().endsWith(ellipsis);
            EXPECT_FALSE(title->truncates() || endsInEllipsis) << qPrintable(item->cardData()->title);
        }
    }
};

TEST_P(SampleCardsTest, NoHeadlineIsCutShort)
{
    Device::setKind(GetParam());
    const auto& single = isTablet() ? QELArticleCPGroupViewLayoutSimplePad : QELArticleCPGroupViewLayoutSimplePhone;
    const auto& many = isTablet() ? QELArticleCPGroupViewLayoutDynamicPad : QELArticleCPGroupViewLayoutDynamicPhone;
    for (const QString& publicationId : {sample::daily, sample::latest, sample::sport, sample::food, sample::travel}) {
        // The stories take turns, so several issues are needed to see each in every size of card.
        for (const QString& issueId : newsstand.issueIds(publicationId).first(6)) {
            const auto sections = QELArticleCPGroupViewLayoutHelper::groupSectionsForIssue(
                *JsonMapper::build<QELIssue>(newsstand.issue(issueId)), publicationId == sample::latest ? many : single,
                Device::screenSize().width);
            for (const QELArticleCPGroupSection& section : sections)
                std::ranges::for_each(section.rows, expectWholeTitles);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, SampleCardsTest, testing::Values(DeviceKind::Tablet, DeviceKind::Phone));

} // namespace
} // namespace lumora
