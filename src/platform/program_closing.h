#pragma once
// While the program closes by itself (a closing signal at a logout or shutdown, the feed's
// end), nobody is there to answer a window's question: the questions are answered with their
// way out, and a window that would ask whether to keep what was typed keeps it instead.

namespace qarn::platform {

/// True while a ProgramClosing lives.
bool programcloses();

/// Marks the program as closing by itself for as long as it lives.
class ProgramClosing {
public:
    ProgramClosing();
    ~ProgramClosing();
    ProgramClosing(const ProgramClosing&) = delete;
    ProgramClosing& operator=(const ProgramClosing&) = delete;
};

}  // namespace qarn::platform
