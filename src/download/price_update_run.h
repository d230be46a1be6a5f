#pragma once
// The import run of the price-update window: conversion, the date line, the CSV files,
// the store import (a new day or corrections), the delisting count, the kept copy of the
// file and the minute-file sync, each a numbered step; a failure writes the import report
// qarnuerr.txt and stops the run.

#include <functional>
#include <string>

#include "platform/dates.h"

namespace qarn::download {

/// What the window's controls say for one run.
struct updateoptions {
    std::string layout = "Zuvodezu形式";  // text of InputFormat_cmb
    bool csvupdate = false;               // Check1
    bool storeupdate = true;              // Check2
    bool keepfile = true;                 // stockchange
    bool ranking = false;                 // Ranking_Check
};

/// Steps the run hands to other parts of the program; a step without a procedure is
/// passed over.
struct updatesteps {
    std::function<void()> tradejournalload;
    std::function<void()> rankanalysisrun;
    std::function<void()> rankfilerotate;
    std::function<void()> minutefilessync;
};
extern updatesteps updatestephooks;

/// What one run did.
struct runresult {
    bool failed = false;
    int step = 0;
    platform::DateTime filedate = 0;
    std::string savedcopypath;
    std::string foldercopypath;
};

/// Imports the file at importfilepath (set by the caller, with chosenfilepath) as the
/// options say. newestdaydate is the date of the newest stored day; a new day moves it.
/// Never throws: a failure is reported in qarnuerr.txt and a message, and returned. Lines
/// passed over as malformed are listed in qarnuerr.txt as "読み飛ばした行：" lines.
runresult priceupdaterun(const updateoptions& options, platform::DateTime& newestdaydate);

/// The 株価更新 command: the run over the file named by the file box, or, with listfile,
/// over every file named by the lines of that update list; then the caption, a beep and
/// (unless a reservation is armed) the end message. Returns false when the update list
/// could not be read (its message shown, no beep and no end message).
bool priceupdatecommand(const updateoptions& options, const std::string& filebox, bool listfile,
                        platform::DateTime& newestdaydate);

/// The path of the import report.
std::string importreportpath();

}  // namespace qarn::download
