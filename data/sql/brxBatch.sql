-- Tables of brxBatch.fdb. The build creates the database (UTF8, page size 16384) and runs
-- this script into it with isql-fb; keep it plain isql: each statement ends with ";",
-- and procedure bodies go between SET TERM lines.

-- Batch data: the rows a BatchID is looked up in, grouped by job. JOB holds the job name
-- (the batch editor stores it in upper case), BID the BatchID, BD1 to BD9 the descriptions.
-- A job holds a BatchID once: a second row with the same JOB and BID fails with -803.
CREATE GENERATOR GEN_DATA_ID;

CREATE TABLE DATA (
    ID INTEGER NOT NULL,
    JOB VARCHAR(32) NOT NULL,
    BID VARCHAR(255),
    BD1 VARCHAR(255),
    BD2 VARCHAR(255),
    BD3 VARCHAR(255),
    BD4 VARCHAR(255),
    BD5 VARCHAR(255),
    BD6 VARCHAR(255),
    BD7 VARCHAR(255),
    BD8 VARCHAR(255),
    BD9 VARCHAR(255),
    CONSTRAINT PK_DATA PRIMARY KEY (ID),
    CONSTRAINT UQ_DATA_JOB_BID UNIQUE (JOB, BID)
);

-- The lookup compares the BatchID without regard to case.
CREATE INDEX IX_DATA_LOWER_BID ON DATA COMPUTED BY (LOWER(BID));

SET TERM ^ ;

-- Statements that add rows pass ID 0 (or none): the row takes the generator's next value.
CREATE TRIGGER DATA_BI FOR DATA ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.ID IS NULL OR NEW.ID = 0) THEN
        NEW.ID = NEXT VALUE FOR GEN_DATA_ID;
END^

SET TERM ; ^
