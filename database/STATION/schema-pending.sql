-- The requests no department has taken up yet, by station, for the list of pending requests.
CREATE INDEX ixNurseCommunicationFilePending ON tbNurseCommunicationFile (StationID, RequestDate)
    WHERE COALESCE(RecordStatus, '') NOT IN ('R', 'X');
