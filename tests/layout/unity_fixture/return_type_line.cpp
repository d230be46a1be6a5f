namespace qarn::chart {
namespace {

double
pricegridstep(double range)
{
    return range / 10;
}

}  // namespace
}  // namespace qarn::chart
