CREATE PROCEDURE sp_Get_ARCodes @RevenueID, @StationID, @Kind AS
SELECT ARCode FROM tbNurseARCodes WHERE RevenueID = @RevenueID AND StationID = @StationID AND Kind = @Kind;
