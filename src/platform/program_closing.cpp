/*
 * Tracks closing by counting living markers.
 */
#include "platform/program_closing.h"

namespace qarn::platform {
namespace {

// With two markers alive, ending one leaves 1: still closing.
int closings = 0;

}  // namespace

bool programcloses() { return closings > 0; }

ProgramClosing::ProgramClosing() { ++closings; }

ProgramClosing::~ProgramClosing() { --closings; }

}  // namespace qarn::platform
