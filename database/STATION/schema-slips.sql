-- The laboratory result viewer finds a charge slip's requests.
CREATE INDEX ixNurseLogBookReference ON tbNurseLogBook (ReferenceNum);
