#pragma once
// Tools that make other stocks the chart stock one after another put the chart stock of
// their start back when they end, on every exit path. The stock is remembered by its row
// of the stock master, which still finds it in blind mode, where the chart stock's code
// reads 10000.

namespace qarn::store {

class chartstockkept {
public:
    /// Remembers the chart stock's master row.
    chartstockkept();
    /// Makes the remembered stock the chart stock again with its daily series loaded as
    /// of today (nothing when there was no chart stock); a failing load is left to the
    /// next load of the chart.
    ~chartstockkept();
    chartstockkept(const chartstockkept&) = delete;
    chartstockkept& operator=(const chartstockkept&) = delete;

private:
    int row_;
};

}  // namespace qarn::store
