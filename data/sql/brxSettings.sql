-- Tables of brxSettings.fdb. The build creates the database (UTF8, page size 16384) and runs
-- this script into it with isql-fb; keep it plain isql: each statement ends with ";",
-- and procedure bodies go between SET TERM lines.

-- Profiles: named sets of the main window's control values, one row per profile and key.
-- A row carries its value only in the column of its type (text and Booleans in VAL_STR).
CREATE GENERATOR GEN_PROFILES_ID;

CREATE TABLE PROFILES (
    ID INTEGER NOT NULL,
    NAME VARCHAR(255) NOT NULL,
    KEY VARCHAR(255) NOT NULL,
    VAL_STR VARCHAR(4000),
    VAL_INT INTEGER,
    VAL_DBL DOUBLE PRECISION,
    CONSTRAINT PK_PROFILES PRIMARY KEY (ID)
);

CREATE INDEX IX_PROFILES_NAME_KEY ON PROFILES (NAME, KEY);
