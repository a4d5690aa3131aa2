// The newsstand as a program: prints its address, then serves until it is told to end.
#include "newsstand/newsstand.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <iostream>

namespace {

constexpr int defaultPort = 8642;

// Returns only a number within the range, both ends included. Text, or a number too large for an
// int, clears `isNumber` and ends the program with status 2, so callers need no check of their
// own.
int numberOption(const QCommandLineParser& parser, const QString& name, int lowest, int highest)
{
    bool isNumber = false;
    const int number = parser.value(name).toInt(&isNumber);
    if (isNumber && number >= lowest && number <= highest)
        return number;
    std::cerr << "newsstand: --" << name.toStdString() << " takes a number from " << lowest << " to " << highest
              << ".\n";
    std::exit(2);
}

lumora::NewsstandOptions parseOptions(const QCoreApplication& application)
{
    lumora::NewsstandOptions options;
    QCommandLineParser parser;
    parser.setApplicationDescription("Serves a sample newspaper to Lumora+ on this machine.");
    parser.addHelpOption();
    parser.addOptions({
        {"port", "The port to listen on; 0 picks a free one.", "N", QString::number(defaultPort)},
        {"seed", "Chooses the stories and the pictures.", "N", QString::number(options.seed)},
        {"issues", "The number of issues of each publication.", "N", QString::number(options.issueCount)},
        {"articles", "The number of articles of each issue; 0 leaves it to the publication.", "N", "0"},
    });
    // This ends the program by itself for --help and for unknown options, so the lines below see
    // only options that were declared above.
    parser.process(application);

    options.port = numberOption(parser, "port", 0, 65535);
    // The upper limit is that of int, since the value is read as one, although the seed itself is
    // unsigned.
    options.seed = numberOption(parser, "seed", 0, std::numeric_limits<int>::max());
    options.issueCount = numberOption(parser, "issues", 0, 10000);
    options.articleCount = numberOption(parser, "articles", 0, 10000);
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    // Blocked before any thread starts, so that only the wait below receives them.
    sigset_t endingSignals;
    sigemptyset(&endingSignals);
    sigaddset(&endingSignals, SIGINT);
    sigaddset(&endingSignals, SIGTERM);
    // Threads inherit this mask from the one that starts them, which is why it has to precede the
    // application and the newsstand. sigwait also needs the signals to be blocked.
    pthread_sigmask(SIG_BLOCK, &endingSignals, nullptr);

    const QCoreApplication application(argc, argv);
    const auto options = parseOptions(application);
    lumora::Newsstand newsstand(options);
    if (!newsstand.start()) {
        std::cerr << "newsstand: cannot listen on port " << options.port
                  << ". It is taken, perhaps by another newsstand; end that, or choose another with --port.\n";
        return 1;
    }
    // std::endl flushes, so a program that reads the address through a pipe gets it at once.
    std::cout << newsstand.baseUrl().toStdString() << std::endl;

    int received = 0;
    // Sleeps until one of the two signals arrives. Returning then destroys `newsstand` before
    // `application`, and its destructor stops the server.
    sigwait(&endingSignals, &received);
    return 0;
}
