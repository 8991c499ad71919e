-- Oxygen charged by the hour from a pipe that is switched on and off ('1'), rather than by the tank.
ALTER TABLE tbCoOtherRevenue ADD COLUMN IsOpenCLose TEXT;
