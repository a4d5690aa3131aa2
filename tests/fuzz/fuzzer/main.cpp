// libFuzzer's entry to one of the targets. New inputs go into the first folder, so let that be a scratch one:
//
//     LUMORA_FUZZ_TARGET=zip build/fuzz/bin/fuzzer -max_total_time=60 "$(mktemp -d)" tests/fuzz/corpus/zip
#include "fuzz/targets/fuzz_targets.h"
#include "platform/base/folders.h"

#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

lumora::FuzzTarget target = nullptr;

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const auto found = lumora::fuzzTargets().find(qgetenv("LUMORA_FUZZ_TARGET").toStdString());
    if (found == lumora::fuzzTargets().end()) {
        std::fputs("Set LUMORA_FUZZ_TARGET to the name of a folder in tests/fuzz/corpus.\n", stderr);
        std::exit(EXIT_FAILURE);
    }
    target = found->second;

    // Pushes delete content, so the user's own files and keyring must be out of reach.
    static const QTemporaryDir home;
    lumora::setHomeFolder(home.path());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    target(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
