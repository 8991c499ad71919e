CREATE PROCEDURE sp_List_ORRooms AS
SELECT RoomName AS [Room Name] FROM tbORRooms WHERE Status = 'A' ORDER BY SortOrder, RoomName;
