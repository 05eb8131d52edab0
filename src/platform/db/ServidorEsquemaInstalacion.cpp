// The installation's own schema on the server (qnf22): its functions, aggregates, views and tables, made
// or brought up to this program's version by prepararServidor.
#include <libpq-fe.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QString>

#include "platform/db/Db.h"
#include "platform/db/RolesServidor.h"
#include "platform/db/ServidorInterno.h"

namespace platform::db {
namespace servidor {

namespace {

// What the installation's own schema holds: SQLite's functions under the names the statements use,
// the Spanish case-insensitive order, and SQLite's schema table answered from the server's catalogue
// (the names as the program spelled them and the text that made each object are kept in each
// object's comment).
const char* const kPreparacion = R"sql(
CREATE SCHEMA IF NOT EXISTS qnf22;
CREATE COLLATION IF NOT EXISTS qnf22.nocase (provider = icu, locale = 'es-u-ks-level2', deterministic = false);
CREATE TABLE IF NOT EXISTS qnf22.instalacion (version text, creada text);
CREATE OR REPLACE FUNCTION qnf22.random() RETURNS bigint LANGUAGE sql VOLATILE AS
  $$ SELECT (floor(pg_catalog.random() * 4294967296)::bigint - 2147483648) * 4294967296
            + floor(pg_catalog.random() * 4294967296)::bigint $$;
CREATE OR REPLACE FUNCTION qnf22.first_paso(anyarray, anyelement) RETURNS anyarray LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN $1 IS NULL THEN ARRAY[$2] ELSE $1 END $$;
CREATE OR REPLACE FUNCTION qnf22.first_fin(anyarray) RETURNS anyelement LANGUAGE sql IMMUTABLE AS $$ SELECT $1[1] $$;
CREATE OR REPLACE AGGREGATE qnf22.first(anyelement) (sfunc = qnf22.first_paso, stype = anyarray, finalfunc = qnf22.first_fin);
CREATE OR REPLACE AGGREGATE qnf22.sum(bigint) (sfunc = int8pl, stype = int8);
CREATE OR REPLACE AGGREGATE qnf22.sum(double precision) (sfunc = float8pl, stype = float8);
CREATE OR REPLACE AGGREGATE qnf22.sum(numeric) (sfunc = numeric_add, stype = numeric);
CREATE OR REPLACE FUNCTION qnf22.numero(text) RETURNS double precision LANGUAGE sql IMMUTABLE AS
  $$ SELECT coalesce(substring($1 COLLATE "C" from '^\s*([-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?)')::double precision, 0) $$;
CREATE OR REPLACE FUNCTION qnf22.sum_texto(double precision, text) RETURNS double precision LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN $2 IS NULL THEN $1 ELSE coalesce($1, 0) + qnf22.numero($2) END $$;
CREATE OR REPLACE AGGREGATE qnf22.sum(text) (sfunc = qnf22.sum_texto, stype = float8);
CREATE OR REPLACE FUNCTION qnf22.sum_logico(bigint, boolean) RETURNS bigint LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN $2 IS NULL THEN $1 ELSE coalesce($1, 0) + $2::int END $$;
CREATE OR REPLACE AGGREGATE qnf22.sum(boolean) (sfunc = qnf22.sum_logico, stype = int8);
CREATE OR REPLACE AGGREGATE qnf22.total(double precision) (sfunc = float8pl, stype = float8, initcond = '0');
CREATE OR REPLACE FUNCTION qnf22.gc_paso(text, text, text) RETURNS text LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN $2 IS NULL THEN $1 WHEN $1 IS NULL THEN $2 ELSE $1 || $3 || $2 END $$;
CREATE OR REPLACE FUNCTION qnf22.gc_paso(text, text) RETURNS text LANGUAGE sql IMMUTABLE AS
  $$ SELECT qnf22.gc_paso($1, $2, ',') $$;
CREATE OR REPLACE AGGREGATE qnf22.group_concat(text) (sfunc = qnf22.gc_paso, stype = text);
CREATE OR REPLACE AGGREGATE qnf22.group_concat(text, text) (sfunc = qnf22.gc_paso, stype = text);
CREATE OR REPLACE FUNCTION qnf22.iif(boolean, anycompatible, anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN $1 THEN $2 ELSE $3 END $$;
CREATE OR REPLACE FUNCTION qnf22.iif(bigint, anycompatible, anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN $1 <> 0 THEN $2 ELSE $3 END $$;
CREATE OR REPLACE FUNCTION qnf22.round(double precision, integer DEFAULT 0) RETURNS double precision LANGUAGE sql IMMUTABLE AS
  $$ SELECT round($1::numeric, $2)::double precision $$;
CREATE OR REPLACE FUNCTION qnf22.round(numeric, integer DEFAULT 0) RETURNS double precision LANGUAGE sql IMMUTABLE AS
  $$ SELECT round($1, $2)::double precision $$;
CREATE OR REPLACE FUNCTION qnf22.raise(text) RETURNS text LANGUAGE plpgsql AS
  $$ BEGIN RAISE EXCEPTION '%', $1; END $$;
CREATE OR REPLACE FUNCTION qnf22.like(text, text) RETURNS boolean LANGUAGE sql IMMUTABLE AS
  $$ SELECT $2 ILIKE $1 COLLATE "und-x-icu" ESCAPE '' $$;
-- SQLite's replace() and instr() compare exactly; the server refuses them on a column whose collation
-- ignores case ("nondeterministic collations are not supported for substring searches").
CREATE OR REPLACE FUNCTION qnf22.replace(text, text, text) RETURNS text LANGUAGE sql IMMUTABLE AS
  $$ SELECT pg_catalog.replace($1 COLLATE "C", $2 COLLATE "C", $3 COLLATE "C") $$;
CREATE OR REPLACE FUNCTION qnf22.instr(text, text) RETURNS integer LANGUAGE sql IMMUTABLE AS
  $$ SELECT pg_catalog.strpos($1 COLLATE "C", $2 COLLATE "C") $$;
-- SQLite's char(): one character a code. A code outside Unicode's, or of half a surrogate pair, is the
-- replacement character (what the program reads of the bytes SQLite writes for it); Null or 0 is SQLite's
-- NUL, which no text of the server holds: it gives no character.
CREATE OR REPLACE FUNCTION qnf22.char(VARIADIC bigint[]) RETURNS text LANGUAGE sql IMMUTABLE AS
  $$ SELECT coalesce(string_agg(CASE WHEN c IS NULL OR c = 0 THEN ''
                                     WHEN c < 0 OR c > 1114111 OR c BETWEEN 55296 AND 57343 THEN chr(65533)
                                     ELSE chr(c::integer) END, '' ORDER BY n), '')
       FROM unnest($1) WITH ORDINALITY AS u(c, n) $$;
CREATE OR REPLACE FUNCTION qnf22.char() RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ''::text $$;
-- PL/pgSQL, not SQL: it stands in the predicates of the indexes that give a worksheet's rows in order,
-- which every write of a row evaluates. A SQL function whose body is not immutable is never inlined: the
-- server plans its body again at every statement, per index (about a tenth of a millisecond each), where
-- PL/pgSQL keeps the function compiled for the session.
CREATE OR REPLACE FUNCTION qnf22.typeof(anyelement) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  RETURN CASE WHEN $1 IS NULL THEN 'null'
              WHEN pg_typeof($1) IN ('bigint'::regtype, 'integer'::regtype, 'smallint'::regtype, 'boolean'::regtype) THEN 'integer'
              WHEN pg_typeof($1) IN ('double precision'::regtype, 'real'::regtype, 'numeric'::regtype) THEN 'real'
              WHEN pg_typeof($1) = 'bytea'::regtype THEN 'blob' ELSE 'text' END;
END $$;
CREATE OR REPLACE FUNCTION qnf22.fecha(text, text) RETURNS text LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF $1 IS NULL THEN RETURN NULL; END IF;
  IF lower($1) = 'now' THEN RETURN to_char(now() AT TIME ZONE 'UTC', $2); END IF;
  RETURN to_char($1::timestamp, $2);
EXCEPTION WHEN others THEN RETURN NULL;
END $$;
CREATE OR REPLACE FUNCTION qnf22.date(text) RETURNS text LANGUAGE sql STABLE AS $$ SELECT qnf22.fecha($1, 'YYYY-MM-DD') $$;
CREATE OR REPLACE FUNCTION qnf22.datetime(text) RETURNS text LANGUAGE sql STABLE AS
  $$ SELECT qnf22.fecha($1, 'YYYY-MM-DD HH24:MI:SS') $$;
CREATE OR REPLACE FUNCTION qnf22.strftime(text, text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT qnf22.fecha($2, replace(replace(replace(replace(replace(replace(replace($1,
    '%Y', 'YYYY'), '%m', 'MM'), '%d', 'DD'), '%H', 'HH24'), '%M', 'MI'), '%S', 'SS'), '%%', '%')) $$;
CREATE OR REPLACE FUNCTION qnf22.pragma_table_info(text)
  RETURNS TABLE (cid bigint, name text, type text, "notnull" bigint, dflt_value text, pk bigint)
  LANGUAGE sql STABLE AS $$
  SELECT (a.attnum - 1)::bigint, a.attname::text, upper(format_type(a.atttypid, a.atttypmod)), a.attnotnull::int::bigint,
         pg_get_expr(d.adbin, d.adrelid),
         coalesce((SELECT array_position(i.indkey::int2[], a.attnum) FROM pg_index i
                    WHERE i.indrelid = a.attrelid AND i.indisprimary), 0)::bigint
    FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
   WHERE a.attrelid = to_regclass(quote_ident(lower($1))) AND a.attnum > 0 AND NOT a.attisdropped
     AND NOT (a.attname = 'rowid' AND a.attidentity <> '')
   ORDER BY a.attnum $$;
-- "unique" is a truth value, as a condition reads SQLite's 0 and 1 (read back, it is 1 or 0).
DROP FUNCTION IF EXISTS qnf22.pragma_index_list(text);
CREATE OR REPLACE FUNCTION qnf22.pragma_index_list(text)
  RETURNS TABLE (seq bigint, name text, "unique" boolean, origin text, partial bigint) LANGUAGE sql STABLE AS $$
  SELECT (row_number() OVER () - 1)::bigint, c.relname::text, i.indisunique,
         CASE WHEN i.indisprimary THEN 'pk' ELSE 'c' END, (i.indpred IS NOT NULL)::int::bigint
    FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid
   WHERE i.indrelid = to_regclass(quote_ident(lower($1)))
     -- The rows' own numbers, SQLite's rowid, are no index of the table there.
     AND NOT (i.indnatts = 1 AND EXISTS (SELECT FROM pg_attribute a WHERE a.attrelid = i.indrelid
                                          AND a.attnum = i.indkey[0] AND a.attname = 'rowid' AND a.attidentity <> '')) $$;
CREATE OR REPLACE FUNCTION qnf22.anotar_columna(tabla text, def text) RETURNS void LANGUAGE plpgsql AS $$
DECLARE c regclass := to_regclass(quote_ident(tabla)); d text;
BEGIN
  IF c IS NULL THEN RETURN; END IF;
  d := obj_description(c, 'pg_class');
  IF d IS NULL OR strpos(d, E'\n') = 0 THEN RETURN; END IF;
  d := regexp_replace(d, '\)([^)]*)$', ', ' || replace(def, '\', '\\') || ')\1');
  EXECUTE format('COMMENT ON TABLE %s IS %L', c, d);
END $$;
-- Found from the schema's own objects (what depends on the schema, then each table's indexes and
-- triggers, all by an index of the catalogue), never by a scan of pg_class or pg_trigger, which hold every
-- schema's objects (an office's server holds a schema per taxpayer); the comments joined, not read by
-- obj_description for each row (a call per row, before any condition of the caller can apply).
-- The same text on the session's own schema of temporary tables is SQLite's temp.sqlite_master (a temporary
-- table made by the program keeps its name and text in its comment too).
DO $$
DECLARE objetos text := $objetos$
  WITH t AS (
    SELECT c.oid, c.relname::text AS nombre, c.relkind, d.description AS d
      FROM pg_depend n
      JOIN pg_class c ON c.oid = n.objid AND c.relkind IN ('r', 'p', 'v')
      LEFT JOIN pg_description d ON d.objoid = c.oid AND d.classoid = 'pg_class'::regclass AND d.objsubid = 0
     WHERE n.refclassid = 'pg_namespace'::regclass AND n.refobjid = %s
       AND n.classid = 'pg_class'::regclass AND n.objsubid = 0),
  o AS (
    SELECT CASE t.relkind WHEN 'v' THEN 'view' ELSE 'table' END AS tipo, t.nombre, t.d, t.nombre AS tabla, t.d AS dt
      FROM t
    UNION ALL
    SELECT 'index', i.relname::text, di.description, t.nombre, t.d
      FROM t JOIN pg_index x ON x.indrelid = t.oid JOIN pg_class i ON i.oid = x.indexrelid AND i.relkind = 'i'
      LEFT JOIN pg_description di ON di.objoid = i.oid AND di.classoid = 'pg_class'::regclass AND di.objsubid = 0
    UNION ALL
    SELECT 'trigger', g.tgname::text, dg.description, t.nombre, t.d
      FROM t JOIN pg_trigger g ON g.tgrelid = t.oid AND NOT g.tgisinternal AND g.tgname NOT IN ('qnf22_marca', 'qnf22_orden')
      LEFT JOIN pg_description dg ON dg.objoid = g.oid AND dg.classoid = 'pg_trigger'::regclass AND dg.objsubid = 0)
  SELECT o.tipo AS type, coalesce(nullif(split_part(o.d, E'\n', 1), ''), o.nombre) AS name,
         coalesce(nullif(split_part(o.dt, E'\n', 1), ''), o.tabla) AS tbl_name, 0::bigint AS rootpage,
         CASE WHEN strpos(o.d, E'\n') > 0 THEN substr(o.d, strpos(o.d, E'\n') + 1) END AS sql
    FROM o
$objetos$;
BEGIN
  EXECUTE 'CREATE OR REPLACE VIEW qnf22.sqlite_master AS ' || format(objetos, 'to_regnamespace(current_schema())');
  EXECUTE 'CREATE OR REPLACE VIEW qnf22.sqlite_temp_master AS ' || format(objetos, 'pg_my_temp_schema()');
END $$;
-- Found as sqlite_master's tables are, with each identity column's own sequence. A PL/pgSQL function under
-- the view: the server plans its five catalogues once for the session, where a view is planned anew in each
-- statement that reads it (for a statement with values, at each of its first runs: more than reading it).
CREATE OR REPLACE FUNCTION qnf22.secuencias() RETURNS TABLE (name text, seq bigint) LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  SELECT coalesce(nullif(split_part(d.description, E'\n', 1), ''), c.relname)::text,
         pg_sequence_last_value(i.objid::regclass)
    FROM pg_depend n
    JOIN pg_class c ON c.oid = n.objid AND c.relkind = 'r'
    JOIN pg_depend i ON i.refclassid = 'pg_class'::regclass AND i.refobjid = c.oid AND i.classid = 'pg_class'::regclass
                    AND i.deptype = 'i'
    JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = i.refobjsubid AND a.attidentity <> '' AND a.attname <> 'rowid'
    LEFT JOIN pg_description d ON d.objoid = c.oid AND d.classoid = 'pg_class'::regclass AND d.objsubid = 0
   WHERE n.refclassid = 'pg_namespace'::regclass AND n.refobjid = to_regnamespace(current_schema())
     AND n.classid = 'pg_class'::regclass AND n.objsubid = 0;
END $$;
CREATE OR REPLACE VIEW qnf22.sqlite_sequence AS SELECT name, seq FROM qnf22.secuencias();
-- SQLite's row of a table's sequence deleted: the table's next number is again one past its largest.
CREATE OR REPLACE FUNCTION qnf22.olvidar_secuencia(nombre text) RETURNS bigint LANGUAGE plpgsql VOLATILE AS $$
DECLARE r record; m bigint;
BEGIN
  FOR r IN SELECT c.oid::regclass AS t, a.attname AS col,
                  pg_get_serial_sequence(quote_ident(c.relnamespace::regnamespace::text) || '.' ||
                                         quote_ident(c.relname), a.attname) AS s
             FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid AND a.attidentity <> '' AND a.attname <> 'rowid'
            WHERE c.relnamespace = to_regnamespace(current_schema()) AND c.relkind = 'r'
              AND coalesce(nullif(split_part(obj_description(c.oid, 'pg_class'), E'\n', 1), ''), c.relname) = nombre
  LOOP
    EXECUTE format('SELECT max(%I) FROM %s', r.col, r.t) INTO m;
    IF m IS NULL THEN PERFORM setval(r.s, 1, false); ELSE PERFORM setval(r.s, m, true); END IF;
  END LOOP;
  RETURN 1;
END $$;
CREATE OR REPLACE FUNCTION qnf22.mirada(sellos text) RETURNS TABLE (resumen text, tabla text, sello bigint)
  LANGUAGE plpgsql VOLATILE AS $$
DECLARE n oid := to_regnamespace(current_schema()); t regclass; cols name[];
BEGIN
  resumen := md5(coalesce((SELECT string_agg(c.oid::text || ':' || c.xmin::text, ',' ORDER BY c.oid)
                             FROM pg_class c WHERE c.relnamespace = n), '') || '|' ||
                 coalesce((SELECT string_agg(g.oid::text || ':' || g.xmin::text, ',' ORDER BY g.oid)
                             FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid WHERE c.relnamespace = n), '') || '|' ||
                 coalesce((SELECT string_agg(a.attrelid::text || ':' || a.attnum::text || ':' || a.xmin::text, ','
                                             ORDER BY a.attrelid, a.attnum)
                             FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid
                            WHERE c.relnamespace = n AND c.relkind = 'r' AND a.attnum > 0), ''));
  RETURN NEXT;
  t := to_regclass(quote_ident(lower(sellos)));
  IF sellos = '' OR t IS NULL THEN RETURN; END IF;
  SELECT array_agg(attname ORDER BY attnum) INTO cols FROM pg_attribute WHERE attrelid = t AND attnum > 0 AND NOT attisdropped;
  IF array_length(cols, 1) < 2 THEN RETURN; END IF;
  RETURN QUERY EXECUTE format('SELECT NULL::text, (%I)::text, (%I)::bigint FROM %s', cols[1], cols[2], t);
END $$;
-- The turn of a transaction that numbers rows of an AUTOINCREMENT table (its trigger qnf22_orden): held
-- until the transaction ends, so that the numbers are given in the order the transactions commit.
CREATE OR REPLACE FUNCTION qnf22.numerar_en_orden() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pg_advisory_xact_lock(2222023, hashtext(TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME));
  RETURN NULL;
END $$;
-- The marks of every table of every schema: a transaction that writes a table counts one more on it, at
-- its first statement that writes it, whoever writes (the trigger qnf22_marca of each table, which
-- qnf22.vistazo puts on the tables that lack it; the transaction's own setting qnf22.m<digest of the
-- table> tells that it counted already, so that a transaction writing a table row by row updates its
-- mark once, not once a row). Each server process counts on a row of its own, so that two desks
-- writing one table at once never write the same row (a transaction of one snapshot would fail on it);
-- a table's mark is the sum of its rows, which only grows. A desk's look reads them in its snapshot and
-- keeps what it read while they stand, where a file's connection asks SQLite whether any other
-- connection committed.
CREATE TABLE IF NOT EXISTS qnf22.marcas (esquema text, tabla text, proceso integer, marca bigint NOT NULL,
                                         PRIMARY KEY (esquema, tabla, proceso));
CREATE OR REPLACE FUNCTION qnf22.marcar() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE g text := 'qnf22.m' || md5(TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME);
BEGIN
  IF current_setting(g, true) IS DISTINCT FROM '1' THEN
    INSERT INTO qnf22.marcas AS m VALUES (TG_TABLE_SCHEMA, TG_TABLE_NAME, pg_backend_pid(), 1)
      ON CONFLICT (esquema, tabla, proceso) DO UPDATE SET marca = m.marca + 1;
    PERFORM set_config(g, '1', true);
  END IF;
  RETURN NULL;
END $$;
-- A process that ended writes its rows no more: a desk that connects folds them into one row of the
-- schema (process 0), each table's sum unchanged, so a look reads as many rows as there are desks at work,
-- not as many as ever wrote. Housekeeping only: where it cannot run (a lock, a right) nothing changes.
CREATE OR REPLACE FUNCTION qnf22.juntar_marcas() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  BEGIN
    WITH idas AS (DELETE FROM qnf22.marcas m
                   WHERE m.esquema = current_schema() AND m.proceso <> 0
                     AND NOT EXISTS (SELECT FROM pg_stat_activity a WHERE a.pid = m.proceso)
                  RETURNING m.tabla, m.marca)
    INSERT INTO qnf22.marcas AS k SELECT current_schema(), i.tabla, 0, sum(i.marca) FROM idas i GROUP BY i.tabla
      ON CONFLICT (esquema, tabla, proceso) DO UPDATE SET marca = k.marca + EXCLUDED.marca;
  EXCEPTION WHEN others THEN NULL;
  END;
  BEGIN
    WITH idas AS (DELETE FROM qnf22.versiones v
                   WHERE v.esquema = current_schema() AND v.proceso <> 0
                     AND NOT EXISTS (SELECT FROM pg_stat_activity a WHERE a.pid = v.proceso)
                  RETURNING v.version)
    INSERT INTO qnf22.versiones AS k SELECT current_schema(), 0, sum(i.version) FROM idas i HAVING count(*) > 0
      ON CONFLICT (esquema, proceso) DO UPDATE SET version = k.version + EXCLUDED.version;
  EXCEPTION WHEN others THEN NULL;
  END;
END $$;
-- A version of each schema that every change of its schema moves, by any role (event triggers, which
-- only a superuser can make: without them a look computes the digest of qnf22.mirada instead). A row
-- per server process, as the marks; the version is the sum.
CREATE TABLE IF NOT EXISTS qnf22.versiones (esquema text, proceso integer, version bigint NOT NULL,
                                            PRIMARY KEY (esquema, proceso));
CREATE OR REPLACE FUNCTION qnf22.esquema_cambiado() RETURNS event_trigger LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog AS $$
DECLARE e text;
BEGIN
  IF TG_EVENT = 'sql_drop' THEN
    FOR e IN SELECT DISTINCT schema_name FROM pg_event_trigger_dropped_objects()
              WHERE schema_name IS NOT NULL AND NOT is_temporary LOOP
      INSERT INTO qnf22.versiones AS v VALUES (e, pg_backend_pid(), 1)
        ON CONFLICT (esquema, proceso) DO UPDATE SET version = v.version + 1;
    END LOOP;
    -- A schema dropped takes its rows of marks and versions with it. A schema of the same name made again
    -- counts from nothing: the digest of a look names the schema's own identity, so no desk takes the new
    -- schema's counts for those it read of the old one.
    FOR e IN SELECT d.object_name FROM pg_event_trigger_dropped_objects() d WHERE d.object_type = 'schema' LOOP
      DELETE FROM qnf22.marcas WHERE esquema = e;
      DELETE FROM qnf22.versiones WHERE esquema = e;
    END LOOP;
  ELSE
    -- A trigger or a rule has no schema of its own: its table's.
    FOR e IN SELECT DISTINCT coalesce(d.schema_name,
                                      (SELECT c.relnamespace::regnamespace::text FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid
                                        WHERE d.classid = 'pg_trigger'::regclass AND g.oid = d.objid),
                                      (SELECT c.relnamespace::regnamespace::text FROM pg_rewrite w JOIN pg_class c ON c.oid = w.ev_class
                                        WHERE d.classid = 'pg_rewrite'::regclass AND w.oid = d.objid))
               FROM pg_event_trigger_ddl_commands() d LOOP
      -- A session's temporary tables are its own: no schema of the installation changes with them.
      CONTINUE WHEN e IS NULL OR e = 'pg_temp';
      INSERT INTO qnf22.versiones AS v VALUES (e, pg_backend_pid(), 1)
        ON CONFLICT (esquema, proceso) DO UPDATE SET version = v.version + 1;
    END LOOP;
  END IF;
END $$;
DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_event_trigger WHERE evtname = 'qnf22_esquemas') THEN
    CREATE EVENT TRIGGER qnf22_esquemas ON ddl_command_end EXECUTE FUNCTION qnf22.esquema_cambiado();
  END IF;
  IF NOT EXISTS (SELECT FROM pg_event_trigger WHERE evtname = 'qnf22_quitados') THEN
    CREATE EVENT TRIGGER qnf22_quitados ON sql_drop EXECUTE FUNCTION qnf22.esquema_cambiado();
  END IF;
EXCEPTION WHEN insufficient_privilege THEN NULL;
END $$;
-- The look of a desk at its schema, given the digest its last look read. The first row: the schema's
-- digest, and in marca -1 when it is the one given (the rows after it are then only the stamps and the
-- tables' marks, no catalogue read), else how many tables carry no mark yet. Then the stamps of the
-- stamps table; then the marks: with a digest unlike the one given, every table that carries a mark (0
-- when nothing wrote it yet); else the tables written since they carry one; in sello 1 when the look's own
-- transaction counted on the table already. A table without its trigger gets it when the desk may write
-- (briefly waiting for its lock).
CREATE OR REPLACE FUNCTION qnf22.vistazo(sellos text, conocido text)
  RETURNS TABLE (resumen text, tabla text, sello bigint, marca bigint) LANGUAGE plpgsql VOLATILE AS $$
DECLARE n oid := to_regnamespace(current_schema()); faltan bigint; c regclass; espera text; d text;
        t regclass; cols name[];
BEGIN
  IF (SELECT count(*) FROM pg_event_trigger WHERE evtname IN ('qnf22_esquemas', 'qnf22_quitados') AND evtenabled <> 'D') = 2 THEN
    d := 'v' || n || '.' || coalesce((SELECT sum(v.version) FROM qnf22.versiones v WHERE v.esquema = current_schema()), 0);
  ELSE
    SELECT m.resumen INTO d FROM qnf22.mirada('') m LIMIT 1;
  END IF;
  IF d IS DISTINCT FROM conocido THEN
    SELECT count(*) INTO faltan FROM pg_depend e JOIN pg_class k ON k.oid = e.objid AND k.relkind IN ('r', 'p')
     WHERE e.refclassid = 'pg_namespace'::regclass AND e.refobjid = n AND e.classid = 'pg_class'::regclass AND e.objsubid = 0
       AND NOT EXISTS (SELECT FROM pg_trigger g WHERE g.tgrelid = k.oid AND g.tgname = 'qnf22_marca');
    IF faltan > 0 AND current_setting('transaction_read_only') = 'off' THEN
      espera := current_setting('lock_timeout');
      BEGIN
        PERFORM set_config('lock_timeout', '200ms', true);
        FOR c IN SELECT k.oid::regclass FROM pg_depend e JOIN pg_class k ON k.oid = e.objid AND k.relkind IN ('r', 'p')
                  WHERE e.refclassid = 'pg_namespace'::regclass AND e.refobjid = n AND e.classid = 'pg_class'::regclass AND e.objsubid = 0
                    AND NOT EXISTS (SELECT FROM pg_trigger g WHERE g.tgrelid = k.oid AND g.tgname = 'qnf22_marca') LOOP
          EXECUTE format('CREATE TRIGGER qnf22_marca AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %s '
                         'FOR EACH STATEMENT EXECUTE FUNCTION qnf22.marcar()', c);
        END LOOP;
        faltan := 0;
      EXCEPTION WHEN others THEN NULL;
      END;
      PERFORM set_config('lock_timeout', espera, true);
      -- The triggers made moved the digest.
      IF faltan = 0 THEN
        IF d LIKE 'v%' THEN
          d := 'v' || n || '.' || coalesce((SELECT sum(v.version) FROM qnf22.versiones v WHERE v.esquema = current_schema()), 0);
        ELSE
          SELECT m.resumen INTO d FROM qnf22.mirada('') m LIMIT 1;
        END IF;
      END IF;
    END IF;
  ELSE
    faltan := -1;
  END IF;
  resumen := d;
  marca := faltan;
  RETURN NEXT;
  resumen := NULL;
  marca := NULL;
  t := to_regclass(quote_ident(lower(sellos)));
  IF sellos <> '' AND t IS NOT NULL THEN
    SELECT array_agg(attname ORDER BY attnum) INTO cols FROM pg_attribute WHERE attrelid = t AND attnum > 0 AND NOT attisdropped;
    IF array_length(cols, 1) >= 2 THEN
      RETURN QUERY EXECUTE format('SELECT NULL::text, (%I)::text, (%I)::bigint, NULL::bigint FROM %s', cols[1], cols[2], t);
    END IF;
  END IF;
  IF faltan = -1 THEN
    RETURN QUERY SELECT NULL::text, k.tabla,
                        (current_setting('qnf22.m' || md5(current_schema() || '.' || k.tabla), true) = '1')::int::bigint,
                        sum(k.marca)::bigint FROM qnf22.marcas k
                  WHERE k.esquema = current_schema() GROUP BY k.tabla;
  ELSE
    RETURN QUERY SELECT NULL::text, k.relname::text,
                        (current_setting('qnf22.m' || md5(current_schema() || '.' || k.relname), true) = '1')::int::bigint,
                        coalesce((SELECT sum(m.marca) FROM qnf22.marcas m
                                   WHERE m.esquema = current_schema() AND m.tabla = k.relname), 0)::bigint
      FROM pg_depend e JOIN pg_class k ON k.oid = e.objid AND k.relkind IN ('r', 'p') JOIN pg_trigger g ON g.tgrelid = k.oid AND g.tgname = 'qnf22_marca'
     WHERE e.refclassid = 'pg_namespace'::regclass AND e.refobjid = n AND e.classid = 'pg_class'::regclass AND e.objsubid = 0;
  END IF;
END $$;
-- The look of a desk whose schema stands as its last look found it, in one plain statement the server
-- plans once for the session (qnf22.vistazo is PL/pgSQL and reads the stamps by a statement made at each
-- call: most of a look's time): the first row the digest, in marca -1 when it is the one given, then, only
-- then, the tables' marks as qnf22.vistazo gives them. With another digest, or without the event triggers
-- (the digest is then qnf22.mirada's, a read of the catalogue), the first row's marca is NULL and the desk
-- takes the whole look of qnf22.vistazo.
CREATE OR REPLACE FUNCTION qnf22.vistazo_breve(conocido text)
  RETURNS TABLE (resumen text, tabla text, sello bigint, marca bigint) LANGUAGE sql STABLE AS $$
  WITH d AS (
    SELECT CASE WHEN (SELECT count(*) FROM pg_event_trigger
                       WHERE evtname IN ('qnf22_esquemas', 'qnf22_quitados') AND evtenabled <> 'D') = 2
                THEN 'v' || to_regnamespace(current_schema())::oid || '.' ||
                     coalesce((SELECT sum(v.version) FROM qnf22.versiones v WHERE v.esquema = current_schema()), 0) END AS r)
  SELECT d.r, NULL::text, NULL::bigint, CASE WHEN d.r = conocido THEN -1 END::bigint FROM d
  UNION ALL
  SELECT NULL::text, k.tabla, (current_setting('qnf22.m' || md5(current_schema() || '.' || k.tabla), true) = '1')::int::bigint,
         sum(k.marca)::bigint
    FROM qnf22.marcas k, d WHERE d.r = conocido AND k.esquema = current_schema() GROUP BY k.tabla $$;
-- printf's "%.Ng" (a number to N significant digits, without trailing zeros), the form the program uses.
CREATE OR REPLACE FUNCTION qnf22.printf(text, double precision) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE n int; t text;
BEGIN
  IF $1 !~ '^%\.[0-9]+g$' THEN RAISE EXCEPTION 'printf: formato % no disponible', $1; END IF;
  IF $2 IS NULL THEN RETURN NULL; END IF;
  IF $2 = 0 THEN RETURN '0'; END IF;
  n := substring($1 from 3 for length($1) - 3)::int;
  t := round($2::numeric, n - 1 - floor(log(abs($2)::numeric))::int)::text;
  IF position('.' in t) > 0 THEN t := rtrim(rtrim(t, '0'), '.'); END IF;
  RETURN t;
END $$;
-- A comparison is a number on SQLite (1 or 0) and is used as one in arithmetic: the server's truth
-- values take part in it the same way.
DO $$
DECLARE t text; o text; f text;
BEGIN
  FOREACH t IN ARRAY ARRAY['numeric', 'double precision', 'bigint', 'integer', 'boolean'] LOOP
    FOREACH o IN ARRAY ARRAY['*', '+', '-', '/'] LOOP
      f := 'logico_' || CASE o WHEN '*' THEN 'por' WHEN '+' THEN 'mas' WHEN '-' THEN 'menos' ELSE 'entre' END
           || '_' || replace(t, ' ', '_');
      IF t = 'boolean' THEN
        EXECUTE format('CREATE OR REPLACE FUNCTION qnf22.%I(boolean, boolean) RETURNS integer LANGUAGE sql '
                       'IMMUTABLE AS $f$ SELECT $1::integer %s $2::integer $f$', f, o);
      ELSE
        EXECUTE format('CREATE OR REPLACE FUNCTION qnf22.%I(boolean, %s) RETURNS %s LANGUAGE sql '
                       'IMMUTABLE AS $f$ SELECT $1::integer::%s %s $2 $f$', f, t, t, t, o);
        EXECUTE format('CREATE OR REPLACE FUNCTION qnf22.%I(%s, boolean) RETURNS %s LANGUAGE sql '
                       'IMMUTABLE AS $f$ SELECT $1 %s $2::integer::%s $f$', f || '_d', t, t, o, t);
        IF NOT EXISTS (SELECT FROM pg_catalog.pg_operator WHERE oprname = o
                       AND oprnamespace = 'qnf22'::regnamespace AND oprleft = t::regtype AND oprright = 'boolean'::regtype) THEN
          EXECUTE format('CREATE OPERATOR qnf22.%s (LEFTARG = %s, RIGHTARG = boolean, FUNCTION = qnf22.%I)', o, t, f || '_d');
        END IF;
      END IF;
      IF NOT EXISTS (SELECT FROM pg_catalog.pg_operator WHERE oprname = o
                     AND oprnamespace = 'qnf22'::regnamespace AND oprleft = 'boolean'::regtype AND oprright = t::regtype) THEN
        EXECUTE format('CREATE OPERATOR qnf22.%s (LEFTARG = boolean, RIGHTARG = %s, FUNCTION = qnf22.%I)', o, t, f);
      END IF;
    END LOOP;
  END LOOP;
END $$;
-- ... and compared with one.
DO $$
DECLARE t text; o text; f text; i int;
BEGIN
  FOREACH t IN ARRAY ARRAY['numeric', 'double precision', 'bigint', 'integer'] LOOP
    FOR i IN 1..6 LOOP
      o := (ARRAY['=', '<>', '<', '>', '<=', '>='])[i];
      f := 'logico_compara' || i || '_' || replace(t, ' ', '_');
      EXECUTE format('CREATE OR REPLACE FUNCTION qnf22.%I(boolean, %s) RETURNS boolean LANGUAGE sql '
                     'IMMUTABLE AS $f$ SELECT $1::integer::%s %s $2 $f$', f, t, t, o);
      EXECUTE format('CREATE OR REPLACE FUNCTION qnf22.%I(%s, boolean) RETURNS boolean LANGUAGE sql '
                     'IMMUTABLE AS $f$ SELECT $1 %s $2::integer::%s $f$', f || '_d', t, o, t);
      IF NOT EXISTS (SELECT FROM pg_catalog.pg_operator WHERE oprname = o
                     AND oprnamespace = 'qnf22'::regnamespace AND oprleft = 'boolean'::regtype AND oprright = t::regtype) THEN
        EXECUTE format('CREATE OPERATOR qnf22.%s (LEFTARG = boolean, RIGHTARG = %s, FUNCTION = qnf22.%I)', o, t, f);
      END IF;
      IF NOT EXISTS (SELECT FROM pg_catalog.pg_operator WHERE oprname = o
                     AND oprnamespace = 'qnf22'::regnamespace AND oprleft = t::regtype AND oprright = 'boolean'::regtype) THEN
        EXECUTE format('CREATE OPERATOR qnf22.%s (LEFTARG = %s, RIGHTARG = boolean, FUNCTION = qnf22.%I)', o, t, f || '_d');
      END IF;
    END LOOP;
  END LOOP;
END $$;
-- ... and a comparison cast to a number is that number.
DO $$
DECLARE t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['bigint', 'double precision', 'numeric', 'real', 'smallint'] LOOP
    EXECUTE format('CREATE OR REPLACE FUNCTION qnf22.%I(boolean) RETURNS %s LANGUAGE sql IMMUTABLE AS '
                   '$f$ SELECT $1::integer::%s $f$', 'logico_a_' || replace(t, ' ', '_'), t, t);
    IF NOT EXISTS (SELECT FROM pg_catalog.pg_cast WHERE castsource = 'boolean'::regtype AND casttarget = t::regtype) THEN
      BEGIN
        EXECUTE format('CREATE CAST (boolean AS %s) WITH FUNCTION qnf22.%I(boolean)', t, 'logico_a_' || replace(t, ' ', '_'));
      EXCEPTION WHEN insufficient_privilege THEN NULL;
      END;
    END IF;
  END LOOP;
END $$;
)sql";

}  // namespace

// Three things must hold: the table was read, its text was a whole number, and that number is not
// above the one this program knows. Had the program known up to 9, rows of '7' and '9' would be
// writable and '12' would not. An older number passes on purpose: prepararServidor raises it. A
// version that was not read is not writable here, yet prepararServidor tells that case apart
// through leida and goes on to prepare the server.
bool VersionInstalacion::escribible() const { return leida && version >= 0 && version <= kVersionEsquemaServidor; }

// Turns the JSON array of the version texts of qnf22.instalacion into a state and a text to show.
// The array ["7"] gives version 7 and leido '7' with its quotes; ["7.1"] gives leido '7.1' and no
// version; two rows give no version either. version is set at one place, the last step, so an
// early return leaves it at its initial value, and escribible() then decides from that.
VersionInstalacion versionInstalacion(const char* json) {
    VersionInstalacion v;
    // A null pointer means that nothing was read, as when the table does not exist yet. It returns
    // before leida is set, and that difference matters: prepararServidor goes ahead with a version
    // that was not read and refuses one that was read but cannot be used.
    if (!json) return v;
    // Set before the text is parsed, so that JSON which does not parse still counts as read. Set
    // after a good parse instead, a damaged answer would look like a server not yet prepared, and
    // prepararServidor would put its functions in place there.
    v.leida = true;
    // Malformed text makes fromJson return a null document, and array() of a document that holds
    // no array is an empty one. Neither case throws or needs a check of its own here: both reach
    // the test for an empty list below.
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray(json));
    const QJsonArray filas = d.array();
    // Each row as read: its text between quotes, or NULL.
    const auto dicha = [](const QJsonValue& x) {
        // The quotes make visible what would otherwise be lost in a message: an empty text shows
        // as '' and a text with a blank ahead as ' 7'. A value that is no JSON string, such as the
        // null of a row without a version, is shown as NULL without quotes, so it cannot be taken
        // for a row holding the word.
        return x.isString() ? u'\'' + x.toString() + u'\'' : QStringLiteral("NULL");
    };
    // Text that is not an array and an array without elements end alike: leida true, no version,
    // and a leido that says there is no row. textoVersion puts these words where the version would
    // stand in its sentence, so they have to read well in the middle of it.
    if (!d.isArray() || filas.isEmpty()) {
        v.leido = QStringLiteral("ninguna fila");
        return v;
    }
    // Several rows give no version even when they agree: ["7","7"] leaves version as it was and
    // leido as 2 filas ('7', '7'). The server's own test, condicionVersionEscribible, asks for a
    // count of exactly one in the same way, and the two must be changed together, or a desk would
    // start on a server that then refuses its writes.
    if (filas.size() > 1) {
        QStringList todas;
        for (const QJsonValue& x : filas) todas << dicha(x);
        // The count is put in first and the rows' texts last. QString::arg looks for places to
        // fill in the text as it stands at each call, so with this order a percent sign and a
        // digit inside a row's text are not taken for a place.
        v.leido = QStringLiteral("%1 filas (%2)").arg(filas.size()).arg(todas.join(QStringLiteral(", ")));
        return v;
    }
    // Kept before the text is judged, because a version that fails the test below is the one that
    // textoVersion has to quote to the administrator. From here on there is exactly one row.
    v.leido = dicha(filas.first());
    // A whole number as this program writes it: digits alone, no sign, blank or point, and one it can hold.
    static const QRegularExpression kEntero(QStringLiteral("^[0-9]{1,9}$"));
    // Nine digits at most keeps toInt within range: 999999999 fits in an int whose largest value
    // is 2147483647, while a text of ten digits could exceed it. Leading zeros pass, so '007' is
    // read as 7. A text such as '-1', '7.1' or an empty one does not match, and version keeps its
    // initial value. The pattern is also written in condicionVersionEscribible for the server to
    // apply, so a change of the digits allowed belongs in both.
    if (filas.first().isString() && kEntero.match(filas.first().toString()).hasMatch())
        v.version = filas.first().toString().toInt();
    return v;
}

// The way back from versionVigente. That statement makes the server raise an error whose message
// is kAvisoVersion followed by the version rows as JSON; here the prefix is cut off and the rest
// is read as prepararServidor reads its own answer. In this way a desk learns which version it met
// from the error alone, without another statement in a transaction that the error has already
// ended.
VersionInstalacion versionEnAviso(const QString& mensaje) {
    // A Latin-1 string has one byte for each character, so its size() is also the number of
    // QString characters to skip below. The prefix has to stay within that character set for the
    // cut to fall in the right place.
    const QLatin1String aviso(kAvisoVersion);
    // The prefix must open the message. Any other error of the server gives an empty result, which
    // the caller can tell by leida. The message has to come bare: with libpq's severity ahead of
    // it, as in "ERROR:  ", it would not be recognised.
    if (!mensaje.startsWith(aviso)) return {};
    // The temporary UTF-8 array lives until the whole expression ends, so the pointer is valid
    // throughout the call, and versionInstalacion makes its own copy of the text. When nothing
    // follows the prefix the pointer is to an empty text, not null: the result is then a version
    // that was read and has no row, not one that was never read.
    return versionInstalacion(mensaje.mid(aviso.size()).toUtf8().constData());
}

// The rule of versionInstalacion and escribible() as an SQL condition, for the server to judge at
// the moment of a write. One row of '7' is true for a program that knows up to 9; '12', a NULL
// version, two rows or an empty table give false. The coalesce makes the answer a plain true or
// false: under the NOT of versionVigente a NULL would stay NULL, its WHERE would drop the row and
// no error would be raised. Without the table the condition is an error, not false.
const QByteArray& condicionVersionEscribible() {
    // CASE, not AND: the text is read as a number only where it is one.
    static const QByteArray c =
        "coalesce((SELECT count(*) = 1 AND bool_and(CASE WHEN version ~ '^[0-9]{1,9}$' THEN version::integer <= " +
        QByteArray::number(kVersionEsquemaServidor) + " ELSE false END) FROM qnf22.instalacion), false)";
    // The text is built at the first call and kept for the life of the program, so the reference
    // may be held and joined into other statements. The version known is a constant of the
    // program, which is why one text serves for every call.
    return c;
}

// A statement that gives no row while this program may write and fails otherwise. The WHERE is
// what guards the call: when it is false the server does not evaluate qnf22.raise at all. When it
// is true the error ends the transaction it runs in, so what that transaction wrote before it is
// undone. The function is not declared IMMUTABLE, and must not be, or the planner could run it
// ahead of the WHERE and fail on a good version.
const char* versionVigente() {
    // kAvisoVersion goes between single quotes as it stands, so it must not hold a quote itself.
    // The version rows are read inside the same statement that tests them, so the message tells of
    // what the test saw and not of a later reading. versionEnAviso relies on this order, prefix
    // first and JSON straight after it.
    static const QByteArray c = QByteArray("SELECT qnf22.raise('") + kAvisoVersion + "' || " + kVersionLeida +
                                ") WHERE NOT " + condicionVersionEscribible();
    // The pointer belongs to the static array above, so it stays valid after the return and the
    // caller must not free it.
    return c.constData();
}

// Chooses the text for a version that does not let this desk write: too new, or not readable as
// one number. It does not test that the version is refused: one that is good, say 7 for a program
// that knows up to 9, would fall through to the second text and be called no whole number. Callers
// ask escribible() first, as prepararServidor does. alTrabajar tells whether the desk was already
// at work or is only starting.
QString textoVersion(const QString& direccion, const VersionInstalacion& v, bool alTrabajar) {
    // A version above the known one can only have come from a text that read well as a number, so
    // here the number is shown and leido is not needed. What is left for the text below is no row,
    // several rows, NULL or a text that is no number.
    if (v.version > kVersionEsquemaServidor) {
        // At the start nothing of the user's is at stake, so the shared text of
        // textoVersionServidor is enough. The text below differs in saying that the change came
        // while this desk was working, and that the operation was not saved.
        if (!alTrabajar) return textoVersionServidor(direccion, v.version);
        // With 12 found and 9 known, the bracket reads: esquema 12; este programa conoce hasta el
        // 9. The arguments fill the places by rising number, so their order here must follow the
        // numbers and not the position a place has in the sentence.
        return QStringLiteral("El servidor de la instalación (%1) fue preparado para una versión más nueva del programa "
                              "mientras este puesto trabajaba (esquema %2; este programa conoce hasta el %3): la "
                              "operación no se guardó y este puesto ya no escribe en él. Cierre el programa e instale "
                              "en este puesto la versión del programa que usa el servidor.")
            .arg(direccion)
            .arg(v.version)
            .arg(kVersionEsquemaServidor);
    }
    // leido enters as versionInstalacion wrote it: '7.1' in quotes, NULL, the words for no row, or
    // the count with the rows in brackets. The place %4 stands right before the colon and takes
    // the clause about the work under way. At the start it takes an empty text and the sentence
    // closes without a gap, which is why that clause begins with its own blank.
    return QStringLiteral("El servidor de la instalación (%1) registra como versión de su esquema %2, que no es un "
                          "número entero (este programa conoce hasta el %3)%4: este puesto no escribe en él. El "
                          "administrador debe dejar en la tabla qnf22.instalacion una sola fila con la versión del "
                          "programa que preparó el servidor, o prepararlo de nuevo.")
        .arg(direccion, v.leido)
        .arg(kVersionEsquemaServidor)
        .arg(alTrabajar ? QStringLiteral(" desde que este puesto empezó a trabajar; la operación no se guardó")
                        : QString());
}

}  // namespace servidor

// Makes the installation's schema or brings it up to this program's version, in one transaction:
// connect, take the turn, read the version, refuse or run the script, commit. PostgreSQL undoes
// schema changes with the transaction, so a script that fails halfway leaves the server as it was.
// It returns true with an empty error on success. It can be run again on a server already
// prepared: the functions and views are then replaced by this program's, and the tables and their
// rows stay.
bool prepararServidor(const QString& conninfo, QString* error) {
    // Filled while connecting and used for the message of a failed connection further down. The
    // reason is taken here because pg may come back null, and then there is no connection left to
    // ask for it.
    QString causaConexion;
    PGconn* pg = servidor::conectarPlazo(servidor::conninfoLibpq(conninfo), nullptr, &causaConexion);
    // Every way out of prepararServidor goes through here, so the connection is closed once
    // whatever happens. An empty cause means success, and it also clears a text the caller had
    // left in *error; error itself may be null. PQfinish accepts a null connection, which lets the
    // failed connection below use the same path. Closing with a transaction open makes the server
    // undo it and release its advisory lock, so a return after a failed BEGIN needs no ROLLBACK.
    const auto terminar = [&](const QString& causa) {
        if (error) *error = causa;
        PQfinish(pg);
        return causa.isEmpty();
    };
    // Nothing below tests the connection again: if it is lost later, the next statement fails and
    // its message becomes the cause. The text names the server by what direccionDe gives and not
    // by the conninfo itself, which in libpq may carry a password.
    if (!pg || PQstatus(pg) != CONNECTION_OK)
        return terminar(QStringLiteral("No se puede conectar con el servidor de base de datos '%1': %2")
                            .arg(servidor::direccionDe(servidor::conninfoLibpq(conninfo)),
                                 causaConexion));
    // Run on a server already prepared, the script's IF NOT EXISTS and IF EXISTS statements send a
    // notice for what they skip. libpq's default processor prints notices on the standard error
    // output; this hands them to callar instead. It has to be set before the first script runs.
    // Errors are not touched by it: they come in the result.
    PQsetNoticeProcessor(pg, &servidor::callar, nullptr);
    // Runs one or several statements and gives the error's text, or an empty one when they went
    // well, in the form terminar takes. Statements sent in one string stop at the first that
    // fails, so the ones after it are not run. That is why the COMMIT can stand at the end of the
    // preparation's own text: it is reached only if everything ahead of it worked.
    const auto correr = [&](const QByteArray& guion) {
        PGresult* r = servidor::execPlazo(pg, guion.constData());
        // Both states are needed. The string that takes the turn ends in a SELECT and answers with
        // a row, PGRES_TUPLES_OK, while ROLLBACK and the preparation, whose last statement is
        // COMMIT, answer PGRES_COMMAND_OK. A null result, which PQresultStatus reports as a fatal
        // error, counts as a failure too.
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        // The message belongs to the result and goes with it, so it is turned into a QString
        // before PQclear.
        const QString causa = ok ? QString() : servidor::mensaje(PQresultErrorMessage(r));
        PQclear(r);
        return causa;
    };
    // Two desks preparing at once take turns.
    if (QString causa = correr("BEGIN; SELECT pg_advisory_xact_lock(2222022)"); !causa.isEmpty()) return terminar(causa);
    // A newer program's functions stay: this one would put older ones in their place. A version that does
    // not read as a whole number tells nothing of who made the server: nothing is put in place either.
    PGresult* r = servidor::execPlazo(pg, (QByteArray("SELECT ") + servidor::kVersionLeida).constData());
    // The version is read after the turn is taken, so a desk that waited for another sees what
    // that one committed and not what was there before it. Any failure of the read is taken for a
    // first preparation. If the cause was a lost connection, the BEGIN that follows fails as well
    // and its message ends the preparation.
    const bool sinTabla = PQresultStatus(r) != PGRES_TUPLES_OK;
    // A failed read, a number of rows other than one or a NULL value all become a null pointer,
    // hence a version with leida unset. Such a server is not refused below: the script goes on,
    // and its INSERT writes the version if the table holds no row.
    const servidor::VersionInstalacion version =
        servidor::versionInstalacion(!sinTabla && PQntuples(r) == 1 && !PQgetisnull(r, 0, 0) ? PQgetvalue(r, 0, 0) : nullptr);
    // PQgetvalue points into the result, so this comes after versionInstalacion has copied what it
    // needs.
    PQclear(r);
    // A first preparation finds no table: the failed read ended the transaction, which begins again.
    if (sinTabla) {
        // After an error PostgreSQL refuses the statements of a transaction until it is rolled
        // back, so the script would fail at its first line without this. The outcome is not looked
        // at: if the rollback could not be done, the next string reports it.
        correr("ROLLBACK");
        // The advisory lock belongs to the transaction and went with the rollback, so it is asked
        // for again. Without this second request two desks on a new server could both create the
        // schema's objects at once, and one of them would fail on a name the other had just made.
        if (QString causa = correr("BEGIN; SELECT pg_advisory_xact_lock(2222022)"); !causa.isEmpty()) return terminar(causa);
    }
    // The two halves sort the cases. Not read: go on and prepare. Read and writable, such as 7 or
    // 9 for a program that knows up to 9: go on, even when the version is already the same. Read
    // and not writable, such as 12, 7.1 or two rows: stop here, before the first statement that
    // changes anything. This test also protects the version::integer of the script's UPDATE, which
    // would fail on a text that is no number.
    if (version.leida && !version.escribible()) {
        // Nothing has been written at this point; the rollback gives up the turn, so another desk
        // that is waiting can go on at once.
        correr("ROLLBACK");
        // The last argument is false because no operation of the user's was under way, so the text
        // must not speak of one that was not saved.
        return terminar(servidor::textoVersion(servidor::direccionDe(servidor::conninfoLibpq(conninfo)), version, false));
    }
    // The number as text, for the script below. The version column is text, so the number goes
    // there between quotes, while the comparison casts the column and takes the number bare.
    const QByteArray n = QByteArray::number(kVersionEsquemaServidor);
    // The script has no BEGIN because the transaction that holds the turn is already open. For a
    // program that knows up to 9, an empty table gets a row '9' with the time; a row '7' becomes
    // '9' and keeps its creada; a row '9' is left alone. The cast to integer matters: as texts,
    // '10' sorts before '9', and a 10 would be taken for the older one. The version is written
    // after the functions, within the same commit, so no other desk sees the new number with the
    // old functions.
    const QByteArray guion = QByteArray(servidor::kPreparacion) +
                             "INSERT INTO qnf22.instalacion (version, creada) SELECT '" + n +
                             "', to_char(now(), 'YYYY-MM-DD HH24:MI:SS') "
                             "WHERE NOT EXISTS (SELECT 1 FROM qnf22.instalacion);"
                             "UPDATE qnf22.instalacion SET version = '" + n + "' WHERE version::integer < " + n + ";"
                             "COMMIT;";
    const QString causa = correr(guion);
    // The COMMIT at the script's end was not reached, so this undoes the whole preparation, and
    // the functions of the earlier version stand as before. Its own outcome is dropped so that the
    // cause reported is the script's first error.
    if (!causa.isEmpty()) correr("ROLLBACK");
    return terminar(causa);
}

// Lives outside the servidor namespace, so code that does not work with the server's internals can
// use it as well. textoVersion takes it for a desk that is starting. It expects a version above
// the known one and does not check it: the sentence states as a fact that a newer program prepared
// the server.
QString textoVersionServidor(const QString& direccion, int version) {
    return QStringLiteral("El servidor de la instalación (%1) fue preparado por una versión más nueva del programa "
                          "(esquema %2; este programa conoce hasta el %3): este puesto no puede escribir en él. "
                          "Instale en este puesto la versión del programa que usa el servidor.")
        .arg(direccion)
        .arg(version)
        .arg(kVersionEsquemaServidor);
}

}  // namespace platform::db
