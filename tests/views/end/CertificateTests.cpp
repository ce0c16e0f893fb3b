/*
 * Checks the end-of-game certificate from its texts to its saved picture. Session values become a
 * Content, the Content becomes an indexed set of texts, and the printer renders a hidden copy and
 * picks a file name for it. The first tests call those steps directly; the print tests click the
 * real button and read the message view and the log. They swap parts of the shared platform
 * services, which have to be put back before the test ends.
 */
#include "content/IssueContent.h"
#include "views/tasks/ScreenWorld.h"

#include "platform/service/ImageCodec.h"
#include "platform/service/Services.h"
#include "views/common/GenericMessageView.h"
#include "views/end/CertificateControl.h"
#include "views/end/CertificatePrinter.h"
#include "views/end/CertificateView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A time span as text, and the playtime the certificate should show for it.
struct PlaytimeCase {
    const char* text;
    const char* expected;
};

class CertificatePlaytime : public ::testing::TestWithParam<PlaytimeCase> {};

TEST_P(CertificatePlaytime, IsWrittenInMinutesUpToTheHour) {
    // A text that does not parse gives an empty optional, and the assert stops before it is
    // dereferenced.
    const auto span = Platform::TimeSpan::Parse(GetParam().text);
    ASSERT_TRUE(span.has_value());
    EXPECT_EQ(CertificateControl::PlaytimeText(*span), GetParam().expected);
}

// The form changes just past 59 minutes, not at 60: 00:59:00 is "59 Minutes", while one second
// more gives "0H 59M". Seconds are dropped, not rounded, as 00:59:30 shows. Days are folded into
// the hours: 1.02:03:00 is 24 + 2 = 26 hours and 3 minutes.
INSTANTIATE_TEST_SUITE_P(
    Edges, CertificatePlaytime,
    ::testing::Values(PlaytimeCase{"00:00:00", "0 Minutes"}, PlaytimeCase{"00:59:00", "59 Minutes"},
                      PlaytimeCase{"00:59:01", "0H 59M"}, PlaytimeCase{"00:59:30", "0H 59M"},
                      PlaytimeCase{"01:05:00", "1H 5M"}, PlaytimeCase{"1.02:03:00", "26H 3M"}));

struct DateCase {
    Platform::LocalDateTime date;
    const char* expected;
};

class CertificateDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(CertificateDate, FollowsTheTwelveHourPattern) {
    EXPECT_EQ(CertificateControl::DateText(GetParam().date), GetParam().expected);
}

// Hour 0 is written as 12AM and hour 12 as 12PM, while 14:07 becomes 02:07PM. Month, day, hour and
// minute are padded to two digits; the year is padded to three, so 99 becomes 099.
INSTANTIATE_TEST_SUITE_P(Clock, CertificateDate,
                         ::testing::Values(DateCase{{2017, 3, 5, 14, 7, 0}, "03/05/2017 02:07PM"},
                                           DateCase{{2024, 12, 31, 0, 0, 0}, "12/31/2024 12:00AM"},
                                           DateCase{{2024, 1, 9, 11, 59, 0}, "01/09/2024 11:59AM"},
                                           DateCase{{2024, 7, 4, 12, 30, 0}, "07/04/2024 12:30PM"},
                                           DateCase{{99, 7, 4, 9, 5, 0}, "07/04/099 09:05AM"}));

TEST(CertificateTexts, OutcomesFollowTheTerm) {
    // No views are loaded: the texts need only the session, the settings and the content.
    ScreenWorld world{{}};
    GameSession& session = world.session();
    session.setIssue(IssueType::Education);
    // Exactly the maximum counts as achieved; the second half of the test takes one less and
    // expects the opposite.
    session.SetAgenda(static_cast<float>(Game::settings().generalSettings.maxAgendaSupport), false);
    // A turn number means the war ended on that turn, and -1, used further down, that it is still
    // going on.
    session.setWarEndTurn(3);
    session.setImpactPoints(2610);
    session.setDifficulty(GameDifficultyType::Fast);
    session.setBadPoliciesVetoed(4);
    auto content = CertificateControl::Content::From(session, Game::settings(), {2017, 3, 5, 14, 7, 0});
    auto texts = CertificateControl::Texts(content);
    EXPECT_EQ(texts[CertificateControl::AgendaOutcome], "ACHIEVED");
    EXPECT_EQ(texts[CertificateControl::WarOutcome], "Resolved");
    EXPECT_EQ(texts[CertificateControl::ImpactPoints], "2610");
    EXPECT_EQ(texts[CertificateControl::Difficulty], "Fast");
    EXPECT_EQ(texts[CertificateControl::LinesVetoed], "4");
    // The certificate shows the issue in capitals, so the expected name is raised the same way.
    std::string issue = world.content->GetIssue(IssueType::Education)->name();
    for (char& c : issue) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(texts[CertificateControl::Issue], issue);

    session.SetAgenda(static_cast<float>(Game::settings().generalSettings.maxAgendaSupport) - 1, false);
    session.setWarEndTurn(-1);
    // Content and texts are both built again, since the ones from before still describe the
    // earlier session.
    content = CertificateControl::Content::From(session, Game::settings(), {});
    texts = CertificateControl::Texts(content);
    EXPECT_EQ(texts[CertificateControl::AgendaOutcome], "NOT ACHIEVED");
    EXPECT_EQ(texts[CertificateControl::WarOutcome], "Ongoing");
}

TEST(CertificatePrinter, NeverOverwritesAnEarlierCertificate) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ft-certificates-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    EXPECT_EQ(CertificatePrinter::FreeFile(folder), folder / "certificate.png");
    // Each temporary stream closes at the end of its statement, so the file exists before FreeFile
    // looks again.
    std::ofstream(folder / "certificate.png") << "x";
    std::ofstream(folder / "certificate-2.png") << "x";
    // The numbering starts at 2: with the plain name and "certificate-2.png" taken, 3 is the first
    // free number.
    EXPECT_EQ(CertificatePrinter::FreeFile(folder), folder / "certificate-3.png");
    std::filesystem::remove_all(folder);
}

// The printed certificate sits out of sight until a print; its labels must still read as the
// shown one's, not as the layout's placeholders, from the first print on.
TEST(CertificatePrinter, ThePrintedLabelsAreLocalizedAndThePrintStaysOutOfSight) {
    ScreenWorld world{{"CertificateView"}};
    auto* view = world.View<CertificateView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Show());
    world.Tick(2);
    const std::string printer = "MidCanvas/CertificateView/Printer/Canvas";
    EXPECT_FALSE(world.Active(printer));
    // Calls the printer directly, so no button or message is involved. An empty Content is enough
    // because only the labels are checked, not the values.
    view->printer()->Render(CertificateControl::Content{});
    EXPECT_FALSE(world.Active(printer));
    // Each entry serves twice: as the name of the label's node and, after "Certificate_", as the
    // key of its text.
    for (const char* field : CertificateControl::FIELD_NODES) {
        SCOPED_TRACE(field);
        const std::string label = std::string("/Certificate/Labels/") + field;
        EXPECT_EQ(world.TextOf(printer + label), world.game.GetString(std::string("Certificate_") + field));
        // Also compared with the shown certificate, so that the two copies of the layout cannot
        // drift apart.
        EXPECT_EQ(world.TextOf(printer + label), world.TextOf("MidCanvas/CertificateView" + label));
    }
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

// Gives every picture the same few bytes.
class FixedPng final : public Platform::ImageCodec {
public:
    // Encoding succeeds whatever the picture holds, so the result of a print depends on the folder
    // alone.
    std::optional<std::vector<std::uint8_t>> EncodePng(const Platform::ImageData&) override {
        return std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'};
    }
    // The empty braces make an empty optional, meaning no result, not an empty list of bytes.
    std::optional<std::vector<std::uint8_t>> EncodeJpeg(const Platform::ImageData&, int) override {
        return {};
    }
    std::optional<Platform::ImageData> Decode(const std::vector<std::uint8_t>&) override { return {}; }
};

// Where the pictures folder lies: in a place where it can be made, below a regular file where no
// folder can be made, or nowhere, as an empty path.
enum class Folder { Writable, UnderAFile, None };

struct PrintCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* name;
    Folder folder;
    bool saved;
    // The error logged when the print fails.
    const char* error;
};

class CertificatePrint : public ::testing::TestWithParam<PrintCase> {};

// Print says where the certificate went, or that it could not be saved and why in the log: never a
// failure told as a success.
TEST_P(CertificatePrint, SaysWhereTheCertificateWentOrThatItWasNotSaved) {
    const PrintCase& c = GetParam();
    ScreenWorld world{{"CertificateView", "GenericMessageView"}};
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("ft-print-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    // A regular file in the middle of a path stops folder creation for every user, even one whom
    // permissions would not stop.
    std::ofstream(home / "file") << "a file where the folder should be";
    std::filesystem::path folder;
    if (c.folder == Folder::Writable) {
        // This folder is not made here, so the successful case also proves that printing creates
        // it.
        folder = home / "Pictures";
    } else if (c.folder == Folder::UnderAFile) {
        folder = home / "file" / "Pictures";
    }
    FixedPng codec;
    Platform::Services& services = Platform::Services::current();
    // The services are shared by the whole process, so a copy is kept for putting them back at the
    // end.
    const Platform::Services saved = services;
    services.imageCodec = &codec;
    services.hostPage = nullptr;
    services.picturesFolder = folder.string();

    ASSERT_TRUE(world.View<CertificateView>()->Show());
    world.Tick(2);
    ASSERT_TRUE(world.Click("MidCanvas/CertificateView/Buttons/Print"));
    world.Tick(2);
    const std::string message = "MidCanvas/GenericMessageView/Panel/";
    EXPECT_TRUE(world.View<GenericMessageView>()->visible());
    if (c.saved) {
        // The home folder was emptied above, so the first certificate gets the plain name without
        // a number.
        const std::filesystem::path file = folder / "certificate.png";
        EXPECT_EQ(world.TextOf(message + "Header"), world.game.GetString("Certificate_SavedTitle"));
        EXPECT_EQ(world.TextOf(message + "Content"),
                  world.game.GetString("Certificate_Saved") + " " + file.string());
        EXPECT_TRUE(std::filesystem::exists(file));
        EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
    } else {
        EXPECT_EQ(world.TextOf(message + "Header"), world.game.GetString("Certificate_NotSavedTitle"));
        // The player reads the same message for both failures; only the log tells them apart.
        EXPECT_EQ(world.TextOf(message + "Content"), world.game.GetString("Certificate_NotSaved"));
        const std::vector<std::string> errors = world.Errors();
        // Matches the start only, since the logged error may go on with details such as the path,
        // and other errors may stand beside it.
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&c](const std::string& error) {
            return error.starts_with(c.error);
        })) << ::testing::PrintToString(errors);
    }
    // The services still point at the local codec, so they are restored before it goes out of
    // scope.
    services = saved;
    std::filesystem::remove_all(home);
}

const PrintCase PRINTS[] = {
    {"IntoTheFolder", Folder::Writable, true, ""},
    {"IntoAFolderThatCannotBeMade", Folder::UnderAFile, false, "Certificate: cannot write"},
    {"WithNoFolder", Folder::None, false, "Certificate: there is no folder to save the certificate in."},
};

INSTANTIATE_TEST_SUITE_P(Folders, CertificatePrint, ::testing::ValuesIn(PRINTS),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
