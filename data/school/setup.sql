-- The school's logbook on its PostgreSQL server: run once by the database's owner, and again
-- after an upgrade of the trainer (it changes nothing that is already in place):
--     psql -d school -v ON_ERROR_STOP=1 -f setup.sql
-- Students and instructors are login roles of their own, made members of quorvane_student or
-- quorvane_instructor. The server, not the trainer, keeps them apart: a student inserts and reads
-- only their own flights and changes none; an instructor reads the whole class.
BEGIN;

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'quorvane_student') THEN
        CREATE ROLE quorvane_student NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'quorvane_instructor') THEN
        CREATE ROLE quorvane_instructor NOLOGIN;
    END IF;
END
$$;

CREATE SCHEMA IF NOT EXISTS quorvane;
REVOKE ALL ON SCHEMA quorvane FROM PUBLIC;

-- One row: the version of these tables, so that an older trainer reads a newer school's
-- logbook without writing to it.
CREATE TABLE IF NOT EXISTS quorvane.logbook_version (
    version integer NOT NULL
);
INSERT INTO quorvane.logbook_version (version)
    SELECT 1 WHERE NOT EXISTS (SELECT FROM quorvane.logbook_version);

-- The trainer's own flights table, with the pilot's name on each flight and the login that sent
-- it. The id is the trainer's, so a flight sent twice is one row.
CREATE TABLE IF NOT EXISTS quorvane.flights (
    id text PRIMARY KEY CHECK (id ~ '^[0-9a-f]{32}$'),
    owner text NOT NULL DEFAULT current_user,
    received timestamptz NOT NULL DEFAULT now(),
    pilot text NOT NULL CHECK (pilot <> ''),
    start_utc bigint NOT NULL,
    exercise text NOT NULL,
    start_number bigint NOT NULL,
    station bigint NOT NULL,
    asked_course bigint NOT NULL,
    goal_miles double precision NOT NULL,
    arc_miles double precision NOT NULL,
    from_radial bigint NOT NULL,
    to_radial bigint NOT NULL,
    clockwise bigint NOT NULL,
    start_x double precision NOT NULL,
    start_y double precision NOT NULL,
    start_heading double precision NOT NULL,
    start_airspeed double precision NOT NULL,
    start_wind_speed bigint NOT NULL,
    start_wind_direction bigint NOT NULL,
    start_obs_course double precision NOT NULL,
    ending text NOT NULL,
    score bigint,
    passed bigint NOT NULL,
    outcome text NOT NULL CHECK (outcome IN ('passed', 'failed', 'abandoned', 'not graded')),
    reason text NOT NULL,
    seconds double precision NOT NULL,
    established_after double precision,
    standard text NOT NULL,
    lesson text CHECK (lesson IS NULL OR lesson <> ''),
    lesson_run text,
    lesson_step bigint CHECK (lesson_step IS NULL OR lesson_step >= 0),
    lesson_steps bigint CHECK (lesson_steps IS NULL OR lesson_steps >= 1),
    lesson_pass_mark bigint CHECK (lesson_pass_mark IS NULL OR lesson_pass_mark BETWEEN 0 AND 100),
    limits text
);
CREATE INDEX IF NOT EXISTS flights_by_pilot ON quorvane.flights (pilot, exercise, start_utc);
CREATE INDEX IF NOT EXISTS flights_by_owner ON quorvane.flights (owner, start_utc);

CREATE TABLE IF NOT EXISTS quorvane.criteria (
    flight text NOT NULL REFERENCES quorvane.flights (id) ON DELETE CASCADE,
    owner text NOT NULL DEFAULT current_user,
    position bigint NOT NULL,
    name text NOT NULL,
    unit text NOT NULL,
    bound text NOT NULL,
    limit_value double precision NOT NULL,
    measured double precision,
    target double precision,
    context text NOT NULL,
    graded bigint NOT NULL,
    passed bigint NOT NULL,
    credit double precision NOT NULL,
    weight double precision NOT NULL,
    failure text NOT NULL,
    trainers_limit bigint NOT NULL DEFAULT 0,
    PRIMARY KEY (flight, position)
);

CREATE TABLE IF NOT EXISTS quorvane.flight_records (
    flight text PRIMARY KEY REFERENCES quorvane.flights (id) ON DELETE CASCADE,
    owner text NOT NULL DEFAULT current_user,
    ticks bytea NOT NULL
);

-- Who sees what. Policies of one command are or'ed: everyone reads and inserts their own rows,
-- an instructor reads every row; nobody but the owner of the tables updates or deletes. A
-- flight's criteria and record go only to a flight of the same login: the foreign key alone
-- would let a student add rows to another's flight, which the instructor then reads as theirs.
DO $$
DECLARE
    t text;
    own_flight text;
BEGIN
    FOREACH t IN ARRAY ARRAY['flights', 'criteria', 'flight_records'] LOOP
        own_flight := CASE WHEN t = 'flights' THEN ''
            ELSE ' AND EXISTS (SELECT FROM quorvane.flights f WHERE f.id = flight AND f.owner = current_user)' END;
        EXECUTE format('ALTER TABLE quorvane.%I ENABLE ROW LEVEL SECURITY', t);
        EXECUTE format('DROP POLICY IF EXISTS own_rows_read ON quorvane.%I', t);
        EXECUTE format('DROP POLICY IF EXISTS own_rows_write ON quorvane.%I', t);
        EXECUTE format('DROP POLICY IF EXISTS class_rows_read ON quorvane.%I', t);
        EXECUTE format('CREATE POLICY own_rows_read ON quorvane.%I FOR SELECT '
                       'TO quorvane_student, quorvane_instructor USING (owner = current_user)', t);
        EXECUTE format('CREATE POLICY own_rows_write ON quorvane.%I FOR INSERT '
                       'TO quorvane_student, quorvane_instructor WITH CHECK (owner = current_user%s)', t, own_flight);
        EXECUTE format('CREATE POLICY class_rows_read ON quorvane.%I FOR SELECT '
                       'TO quorvane_instructor USING (true)', t);
        EXECUTE format('REVOKE ALL ON quorvane.%I FROM PUBLIC', t);
        EXECUTE format('GRANT SELECT, INSERT ON quorvane.%I TO quorvane_student, quorvane_instructor', t);
    END LOOP;
END
$$;
REVOKE ALL ON quorvane.logbook_version FROM PUBLIC;
GRANT SELECT ON quorvane.logbook_version TO quorvane_student, quorvane_instructor;
GRANT USAGE ON SCHEMA quorvane TO quorvane_student, quorvane_instructor;

COMMIT;
