-- Standard remarks offered when a cancellation or return asks for its reason.
-- RemarksType 2: credit-memo remarks.
CREATE TABLE tbNurseCMRemarks (
    RemarksCode TEXT PRIMARY KEY COLLATE NOCASE,
    Remarks     TEXT NOT NULL,
    RemarksType INTEGER NOT NULL DEFAULT 2,
    SortOrder   INTEGER NOT NULL DEFAULT 0,
    Status      TEXT NOT NULL DEFAULT 'A'
);
CREATE INDEX ixNurseCMRemarksType ON tbNurseCMRemarks (RemarksType, Status, SortOrder);
