namespace qarn::chart {
namespace {

using Lines = std::vector<std::string>;

struct scale {
    double pricegridstep = 0;
};

double gridstepof(const scale& s) { return s.pricegridstep; }

}  // namespace
}  // namespace qarn::chart
