/*
 * Packs packedcell so that lines directly follows mark; the packing stays on afterwards.
 */
#pragma pack(1)

namespace qarn::chart {

struct packedcell {
    char mark;
    int lines;
};

}  // namespace qarn::chart
