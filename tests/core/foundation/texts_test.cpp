// Localisation, errors, the log line, dates, strings and hyphenation.
#include "core/foundation/date_texts.h"
#include "core/foundation/errors.h"
#include "core/foundation/localization.h"
#include "core/foundation/log_formatter.h"
#include "core/foundation/offline_helper.h"
#include "core/foundation/soft_hyphenation.h"
#include "core/foundation/string_operations.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "support/printers.h"

namespace lumora {
namespace {

TEST(Localization, TranslatesAndFillsTheTextOrElseTheKey)
{
    EXPECT_EQ(QELLocalizedString("Loading page %i of %i", 3, 5), "Laster side 3 av 5");
    EXPECT_EQ(
        QELLocalizedString("This item is not available on", "iPad"), "Dette innholdet er ikke tilgjengelig på iPad");
    // A key without a translation serves as the text itself and is still filled in: %@ takes the
    // argument and %% becomes a single percent sign.
    EXPECT_EQ(QELLocalizedString("Unknown %@ at 100%%", "key"), "Unknown key at 100%");
    EXPECT_EQ(QELLocalizedString(""), "");
}

TEST(Localization, ReadsEscapesAndSkipsOtherLines)
{
    // In a raw string the backslashes reach the parser as typed. The commented entry and the
    // unfinished one are skipped, and the line after the unfinished one must still be read as an
    // entry of its own.
    const auto table = parseStringTable(R"(// "comment" = "no";
        "a \"b\"\nc" = "d\\e"; // why
        "unfinished" = "text
        "next"="line";)");
    EXPECT_EQ(table, (QHash<QString, QString>{{"a \"b\"\nc", "d\\e"}, {"next", "line"}}));
}

TEST(Localization, EveryEntryOfTheShippedTableIsWellFormed)
{
    const auto contents = readFile(resourcePath("QELCore.bundle/Localizable.strings"));
    ASSERT_TRUE(contents);
    // Each line is parsed by itself, so a shipped entry has to fit on one line and give exactly
    // one pair unless the line starts with a slash.
    for (const QString& line : QString::fromUtf8(*contents).split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.startsWith('/') || parseStringTable(line).size() == 1) << line.toStdString();
}

TEST(Errors, EmptyTextsComeFromTheUnderlyingError)
{
    const Error disk{"Disk", 28, "Full", "No room", "Delete something"};
    // The call supplies a reason but an empty suggestion and no description, so those two texts
    // come from disk.
    const Error error = QELErrorCreator::errorWithDomain("Store", 1, disk, "Own reason", "");
    EXPECT_TRUE(error.is("Store", 1));
    EXPECT_EQ(error.description, "Full");
    EXPECT_EQ(error.failureReason, "Own reason");
    EXPECT_EQ(error.recoverySuggestion, "Delete something");
    EXPECT_TRUE(error.cause->is("Disk", 28));

    const Error bare = QELErrorCreator::errorPrefilledForDomain("Store", 2, std::nullopt);
    EXPECT_TRUE(bare.description.isEmpty() && !bare.cause);
}

TEST(Errors, WrappingKeepsTheTextsAndLetsExtraInfoWin)
{
    const Error inner = eee_errorWithDomain("Inner", 1, "What", "Why", "Do", Error{"Root", 9}, {{"a", 1}, {"b", 1}});
    // The key b is in both sets and takes the outer value 2, while a is carried over. The inner
    // error becomes the cause and keeps its own cause, Root.
    const Error outer = eee_useExplanationAndCreateError(inner, "Outer", 2, {{"b", 2}});
    EXPECT_EQ(outer.description + outer.failureReason + outer.recoverySuggestion, "WhatWhyDo");
    EXPECT_EQ(outer.userInfo, (QJsonObject{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(outer.cause->domain, "Inner");
    EXPECT_EQ(outer.cause->cause->domain, "Root");
    EXPECT_EQ(qel_toPaywallErrorObject(outer), R"({"code":2,"title":"What"})");
}

TEST(LogFormatter, PadsTheColumnsAndNeverCuts)
{
    LogMessage message{LogLevel::Warning, "50%@", "issue.cpp", 42, QDateTime({2014, 10, 6}, {8, 5, 3, 7}), 0x1f};
    // The file loses its extension and 0x1f is printed in hex. The 8 characters of issue:42 plus
    // 28 spaces make a 35-wide column and a separator; the percent sign in the text must not be
    // taken for a placeholder.
    EXPECT_EQ(
        QELLogFormatter::formatLogMessage(message), "08:05:03.007-1f   issue:42" + QString(28, ' ') + "Wrn| 50%@");

    message.level = LogLevel(3);
    message.file = QString(40, 'x') + ".cpp";
    // Forty letters overflow the column, so the rest of the line moves right and a single space
    // remains.
    EXPECT_TRUE(QELLogFormatter::formatLogMessage(message).endsWith(QString(40, 'x') + ":42 Vrb| 50%@"));
}

const QDateTime kMonday({2014, 10, 6}, {8, 30, 5}, Qt::UTC);

TEST(DateTexts, WireFormsAreGmtInBothDirections)
{
    // Ten hours west of GMT the same moment is 22:30 on 5 October, so a forgotten conversion would
    // show in the date as well as the time.
    const QDateTime elsewhere = kMonday.toOffsetFromUtc(-10 * 3600);
    EXPECT_EQ(computeISO8601String(elsewhere), "2014-10-06T08:30:05Z");
    EXPECT_EQ(computeDateOnlyISO8601String(elsewhere), "2014-10-06");
    EXPECT_EQ(computeRFC2822String(elsewhere), "Mon, 06 Oct 2014 08:30:05 +0000");

    EXPECT_EQ(dateWithISO8601String("2014-10-06T08:30:05Z"), kMonday);
    EXPECT_EQ(dateWithISO8601String("2014-10-06"), QDateTime({2014, 10, 6}, {0, 0}, Qt::UTC));
    // All three name the same moment: 10:30 less two hours, and 07:00 plus one and a half, are
    // both 08:30 GMT.
    for (const char* text :
        {"Mon, 06 Oct 2014 10:30:05 +0200", "Mon, 06 Oct 2014 07:00:05 -0130", "Mon, 06 Oct 2014 08:30:05 GMT"})
        EXPECT_EQ(dateWithRFC2822String(text), kMonday) << text;
}

TEST(DateTexts, OtherShapesGiveNoDate)
{
    // Both parsers have to refuse each text. Among the ISO shapes even a fraction of a second or a
    // numeric offset is too much; among the mail shapes a Norwegian month name and minute 61 fail.
    for (const char* text : {"", "06.10.2014", "2014-02-30", "2014-10-06T08:30:05.250Z", "2014-10-06T08:30:05+02:00",
             "2014-10-06T25:00:00Z", "Mon, 06 Okt 2014 08:30:05 GMT", "Mon, 06 Oct 2014 08:61:05 +0100"}) {
        EXPECT_FALSE(dateWithISO8601String(text).isValid()) << text;
        EXPECT_FALSE(dateWithRFC2822String(text).isValid()) << text;
    }
}

TEST(DateTexts, DisplayFormsCapitaliseOnlyTheWeekday)
{
    const QDateTime noon({2014, 10, 6}, {12, 0});
    // Norwegian writes weekdays and months in lower case, so the capital M has to be added, and
    // oktober must stay as it is.
    EXPECT_EQ(computeQELHomeMenuString(noon, QLocale("nb_NO")), "Mandag 6. oktober 2014");
    EXPECT_EQ(computeQELShortString(noon, QLocale("nb_NO")), "6. oktober 2014");
}

TEST(Strings, PercentEncodingRoundTripsAndRefusesBadEscapes)
{
    EXPECT_EQ(urlEncode("a b/ø~%+"), "a%20b%2F%C3%B8~%25%2B");
    // Lower-case hex digits are accepted, a plus stays a plus instead of becoming a space, and an
    // unescaped å passes through.
    EXPECT_EQ(urlDecode("a%20b%2f%C3%B8+å"), "a b/ø+å");
    // F8 alone is not valid UTF-8, C3 is the first half of a two-byte character, and the last two
    // are not complete escapes.
    for (const char* text : {"%F8", "%C3", "100%", "%zz"})
        EXPECT_FALSE(urlDecode(text)) << text;
}

TEST(Strings, CutsAndJoins)
{
    // The ring is a separate combining character; it has to stay with its a, so three code units
    // give two parts.
    EXPECT_EQ(splitString("a\u030Ab"), (QStringList{"a\u030A", "b"}));
    EXPECT_EQ(substringFromIndex("abcdef", 1, 2), "bcd");
    EXPECT_EQ(createCommaSeparatedString({{"a", Quoting::Quoted}, {"b", Quoting::Plain}}), "'a', b");
    // In this address open is the host, so the result starts after it, without the slash but with
    // the query.
    EXPECT_EQ(stringAfterHost(QUrl("app://open/article/7?x=1")), "article/7?x=1");
}

TEST(AssetIdentity, IsTheMd5OfTheTextBeforeAnyNul)
{
    EXPECT_EQ(QELOfflineHelper::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // A QString can hold a NUL in the middle. The hash ends there, so texts that differ only after
    // it share one identity.
    EXPECT_EQ(QELOfflineHelper::md5(QString("abc") + QChar::Null + "d"), QELOfflineHelper::md5("abc"));
    EXPECT_EQ(QELOfflineHelper::md5({}), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(SoftHyphenation, BreaksOnlyLongWordsAndKeepsTheirLetters)
{
    const QChar softHyphen(0xad);
    // The first word has 14 letters and is broken, while stortinge with 9 stays whole. Removing
    // the soft hyphens must give back the exact input.
    const auto result = softHyphenatedString("Blåbærsyltetøy, stortinge!", "nb_NO");
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->startsWith(QString("Blå") + softHyphen + "bær")) << result->toStdString();
    EXPECT_TRUE(result->endsWith(", stortinge!"));
    EXPECT_EQ(QString(*result).remove(softHyphen), "Blåbærsyltetøy, stortinge!");
}

TEST(SoftHyphenation, FailsWithoutADictionaryAndGuessesLocales)
{
    // An unknown locale gives an error instead of the unbroken text, so a caller has to pick its
    // own fallback.
    const auto result = softHyphenatedString("Blåbærsyltetøy", "xx_XX");
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().is(kSoftHyphenationErrorDomain, 0));

    EXPECT_EQ(guessLocale("Det er ikke lett å si hva som skjer"), "nb_NO");
    EXPECT_EQ(guessLocale("It is the end of the line"), "en_US");
    EXPECT_FALSE(guessLocale("12345"));
}

} // namespace
} // namespace lumora
