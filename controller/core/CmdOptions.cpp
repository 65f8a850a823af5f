/*
 * Turns the command line into static values that other code reads directly. setOpts walks the
 * options with getopt and hands each one to its setter; an option that is not given leaves its
 * value untouched. There is no lock, so parsing has to be over before other threads read.
 */
#include "CmdOptions.h"

#include <QDebug>

#include <cstdlib>
#include <unistd.h>

// reset() repeats these starting values; change both together.
bool CmdOptions::mUpIsUpEnabled = true;
int CmdOptions::mImagerType = 255;
bool CmdOptions::mIgnoreAtmel = false;
bool CmdOptions::mLogFuelGaugeData = false;
QByteArray CmdOptions::mUUID;
int CmdOptions::mModelNum = 0;
int CmdOptions::mSerialNum = 0;
QByteArray CmdOptions::mCfgFile = CmdOptions::DEFAULT_SETTINGS_FILE;
bool CmdOptions::mColorBarEnabled = false;

namespace {

int toInt(const char *text)
{
    // Text without a leading number gives 0 and "12ab" gives 12; no error is reported.
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

}

void CmdOptions::reset()
{
    mUpIsUpEnabled = true;
    mImagerType = 255;
    mIgnoreAtmel = false;
    mLogFuelGaugeData = false;
    mUUID.clear();
    mModelNum = 0;
    mSerialNum = 0;
    mCfgFile = DEFAULT_SETTINGS_FILE;
    mColorBarEnabled = false;
}

void CmdOptions::setOpts(int argc, char **argv)
{
    QByteArray imagerText;
    // Silences getopt's own messages; the default branch logs instead.
    opterr = 0;
    optind = 0; // full re-initialisation of getopt's state
    int c;
    // A colon marks a letter that takes an argument. So -a uses up the next word although its
    // value is not looked at, while -F takes none.
    while ((c = getopt(argc, argv, "qcs:Fa:m:u:t:i:p:")) != -1) {
        switch (c) {
        case 't': setConfigFile(optarg); break;
        case 'i':
            imagerText = optarg;
            // Only the first character counts; the full text is kept for the log line below.
            setImagerType(optarg[0]);
            break;
        case 'm': setModelNum(toInt(optarg)); break;
        case 's': setSerialNum(toInt(optarg)); break;
        case 'u': setUUID(optarg); break;
        // Only 1 enables it: "-p 0" and "-p x" both switch it off.
        case 'p': setUpIsUpEnabled(toInt(optarg) == 1); break;
        case 'F': enableFuelGuageLog(); break;
        case 'a': disableAtmelCommunication(); break;
        case 'c': setColorBarEnabled(); break;
        case 'q': qDebug(" unkown option arg"); break;
        default:
            // On an error getopt returns '?' and leaves the offending letter in optopt.
            if (optopt == 'i')
                qDebug("option -%c requires an argument <D, A, U> ", optopt);
            else
                qDebug("unknown option");
            qDebug(" unkown option arg");
            break;
        }
    }
    qDebug("CMD OPTIONS:: colorbar = %d, imager = %s (%d), cfg file = %s, serial/model/uuid = %d/%d/%s, Up-Is-Up = %s",
           mColorBarEnabled, imagerText.constData(), mImagerType, mCfgFile.constData(), mSerialNum, mModelNum,
           mUUID.constData(), mUpIsUpEnabled ? "Enabled" : "Disabled");
}

void CmdOptions::setConfigFile(const char *path) { mCfgFile = path; }
void CmdOptions::setUUID(const char *uuid) { mUUID = uuid; }
void CmdOptions::setSerialNum(int serial) { mSerialNum = serial; }
void CmdOptions::setModelNum(int model) { mModelNum = model; }
void CmdOptions::setUpIsUpEnabled(bool enabled) { mUpIsUpEnabled = enabled; }
void CmdOptions::enableFuelGuageLog() { mLogFuelGaugeData = true; }
void CmdOptions::disableAtmelCommunication() { mIgnoreAtmel = true; }
void CmdOptions::setColorBarEnabled() { mColorBarEnabled = true; }

void CmdOptions::setImagerType(char letter)
{
    // Capitals only: 'D' gives 0, but 'd' falls back to 255, the same value as when no option is
    // given.
    switch (letter) {
    case 'A': mImagerType = 1; break;
    case 'D': mImagerType = 0; break;
    case 'U': mImagerType = 3; break;
    default: mImagerType = 255; break;
    }
}
