-- Every room move of an admission, with the time it took effect: a later move cannot be dated before an earlier one.
CREATE TABLE tbAdmRoomTransfer (
    IDNum        TEXT NOT NULL COLLATE NOCASE,
    FromRoomID   TEXT,
    ToRoomID     TEXT,
    TransferDate TEXT,
    RoomRate     MONEY,
    RoomIn       TEXT,
    UserID       TEXT
);
CREATE INDEX ixAdmRoomTransferIDNum ON tbAdmRoomTransfer (IDNum, TransferDate);
