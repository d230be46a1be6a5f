#pragma once
// The one QApplication of a test program, made on first use (offscreen in CTest).

class QApplication;

namespace qarn::testing {

QApplication& testApplication();

}  // namespace qarn::testing
