-- The room a patient keeps carries its station and its daily rate, so a change of the kept room is recorded whole.
ALTER TABLE tbNurseMaintainedRoom ADD COLUMN StationID TEXT;
ALTER TABLE tbNurseMaintainedRoom ADD COLUMN RoomRate MONEY;
ALTER TABLE tbNurseMaintainedRoom ADD COLUMN UpdatedBy TEXT;
ALTER TABLE tbNurseMaintainedRoom ADD COLUMN UpdatedDate TEXT;
