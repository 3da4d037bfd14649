#pragma once
// The lengths the road pieces are drawn to, in world units: the content's templates, the layout
// of a level and the crossings' designs all follow these.
struct RoadLengths {
    static constexpr float kPiece = 8.32f;       // a straight piece, end to end
    static constexpr float kTurnRadius = 4.16f;  // a quarter turn's centreline
    // How far up from where its template stands the first piece of a level is laid.
    static constexpr float kInitialGapY = 6.5f;
    // How far along a turned ending the finish stands from the middle of its piece.
    static constexpr float kFinishAhead = 5.5f;
};
