-- The discharge window offers result and disposition as lists of the code tables when this is set.
ALTER TABLE tbNursing_Settings ADD COLUMN isAllowShowNewResult INTEGER;
