#include "platform/db/Servidor.h"
#include "platform/db/CausaConexion.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <utility>

#include "platform/basic/Basic.h"
#include "platform/db/Almacen.h"
#include "platform/db/ReservaContribuyente.h"
#include "platform/db/SqlTokens.h"

namespace platform::db {
namespace dbimpl {
quint64 nextStamp();
int stampingEvent(const QString& sql, const QString& stampsTable);
extern std::atomic<unsigned> schemaGeneration;
}  // namespace dbimpl

namespace servidor {

namespace {

constexpr unsigned kBytea = 17;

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

// The server's address as the user reads it: host (or socket folder), port and database; never a
// password.
QString direccionDe(const QByteArray& conninfo) {
    char* error = nullptr;
    PQconninfoOption* opciones = PQconninfoParse(conninfo.constData(), &error);
    PQfreemem(error);
    if (!opciones) return QStringLiteral("?");
    QString host, puerto, base, servicio;
    for (PQconninfoOption* o = opciones; o->keyword; ++o) {
        if (!o->val) continue;
        const QString v = QString::fromUtf8(o->val);
        if (!std::strcmp(o->keyword, "host") || (!std::strcmp(o->keyword, "hostaddr") && host.isEmpty())) host = v;
        if (!std::strcmp(o->keyword, "port")) puerto = v;
        if (!std::strcmp(o->keyword, "dbname")) base = v;
        if (!std::strcmp(o->keyword, "service")) servicio = v;
    }
    PQconninfoFree(opciones);
    QString d = servicio.isEmpty() ? QString() : QStringLiteral("service=%1 ").arg(servicio);
    d += host.isEmpty() ? QStringLiteral("localhost") : host;
    if (!puerto.isEmpty()) d += u':' + puerto;
    if (!base.isEmpty()) d += u'/' + base;
    return d.trimmed();
}

QString mensaje(const char* texto) { return QString::fromUtf8(texto ? texto : "").trimmed(); }

// SQLite's numbers for the server's conditions, so that callers keep telling them apart.
int numeroDe(const char* estado) {
    const QByteArray s(estado ? estado : "");
    if (s.startsWith("08") || s == "57P01" || s == "57P02" || s == "57P03") return SQLITE_CANTOPEN;
    if (s.startsWith("23") || s == "P0001") return SQLITE_CONSTRAINT;
    if (s == "40001" || s == "40P01" || s == "55P03") return SQLITE_BUSY;
    if (s == "25006") return SQLITE_READONLY;
    if (s == "53100") return SQLITE_FULL;
    if (s == "22P02" || s == "42804") return SQLITE_MISMATCH;
    return SQLITE_ERROR;
}

void callar(void*, const char*) {}

// The statements this process sent to the server, by any of its sessions: a look at the marks stands
// for the next mark asked only while this count stays (see Sesion::miradaReciente).
std::atomic<quint64> gEnviadas{0};
void enviada() { gEnviadas.fetch_add(1, std::memory_order_relaxed); }
// Every wait of this process for the server's answer (a statement, or a flight of them read at its sync):
// the round trips that set the server's time, counted where they happen (vueltasServidor).
std::atomic<quint64> gVueltas{0};
void vuelta() { gVueltas.fetch_add(1, std::memory_order_relaxed); }
// The session whose open transaction, begun trusting its marks, checks other sessions' marks for them
// (Sesion::avalar), the number of that vouching and the thread it runs on (a session is used by one
// thread at a time: another thread's session looks for itself).
std::atomic<Sesion*> gAvalista{nullptr};
// The writes each schema of each server got through this process's sessions (statements that may write,
// counted as they run), by conninfo and schema (Sesion::escritasAjenas).
std::mutex gEscritasMutex;
std::unordered_map<QString, quint64>& escritasLocales() {
    static auto* m = new std::unordered_map<QString, quint64>();
    return *m;
}
quint64 gAvalNumero = 0;
std::thread::id gAvalHilo;
// The session a trusting transaction last checked the marks of (avalar), and the thread it asked on: the
// next such transaction of that thread checks them with its own at BEGIN, before the session asks again.
std::atomic<Sesion*> gUltimaAvalada{nullptr};
std::thread::id gUltimaAvaladaHilo;
// The sessions whose connection has writes sent ahead, not read yet (Sesion::ejecutar): a call that waits
// for the server on that connection reads them first (libpq runs no such call in pipeline mode).
std::mutex gAdelantadasMutex;
std::unordered_map<PGconn*, Sesion*>& conAdelantadas() {
    static auto* m = new std::unordered_map<PGconn*, Sesion*>();
    return *m;
}
void antesDeEsperar(PGconn* c) {
    if (PQpipelineStatus(c) == PQ_PIPELINE_OFF) return;
    Sesion* s = nullptr;
    {
        std::lock_guard<std::mutex> l(gAdelantadasMutex);
        const auto it = conAdelantadas().find(c);
        if (it != conAdelantadas().end()) s = it->second;
    }
    if (s) s->recogerAdelantadas();
}
PGresult* esperarExec(PGconn* c, const char* sql) {
    antesDeEsperar(c);
    vuelta();
    return PQexec(c, sql);
}
PGresult* esperarParams(PGconn* c, const char* sql, int n, const unsigned* tipos, const char* const* valores,
                        const int* largos, const int* formatos, int formato) {
    antesDeEsperar(c);
    vuelta();
    return PQexecParams(c, sql, n, tipos, valores, largos, formatos, formato);
}
PGresult* esperarPreparada(PGconn* c, const char* nombre, int n, const char* const* valores, const int* largos,
                           const int* formatos, int formato) {
    antesDeEsperar(c);
    vuelta();
    return PQexecPrepared(c, nombre, n, valores, largos, formatos, formato);
}
PGresult* esperarPreparar(PGconn* c, const char* nombre, const char* sql, int n, const unsigned* tipos) {
    antesDeEsperar(c);
    vuelta();
    return PQprepare(c, nombre, sql, n, tipos);
}
// Reads a pipeline's results up to its `sincronias` sync points, handing each to tomar(r, sincronia,
// consulta), which owns it: the sync points and the queries already passed. Each query's results end with a
// null and each sync's point comes as a result of its own; two nulls in a row: nothing more is coming (a
// message that could not be sent).
template <class Tomar>
void leerTubo(PGconn* c, int sincronias, Tomar&& tomar) {
    bool nulo = false;
    int consulta = 0;
    for (int sincronia = 0; sincronia < sincronias && PQstatus(c) != CONNECTION_BAD;) {
        PGresult* r = PQgetResult(c);
        if (!r) {
            if (nulo) break;
            nulo = true;
            ++consulta;
            continue;
        }
        nulo = false;
        if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            ++sincronia;
            continue;
        }
        tomar(r, sincronia, consulta);
    }
}
// A statement prepared and run in one round trip (the preparation, the run and their end sent together):
// the run's result, and in *preparada whether the server took the preparation (refused, the run is not
// made: its result says so, and the statement is not prepared). Without the pipeline, one after the other.
PGresult* prepararYEjecutar(PGconn* c, const char* nombre, const char* sql, int n, const char* const* valores,
                            bool* preparada) {
    antesDeEsperar(c);
    if (PQpipelineStatus(c) != PQ_PIPELINE_OFF || !PQenterPipelineMode(c)) {
        PGresult* p = esperarPreparar(c, nombre, sql, n, nullptr);
        *preparada = PQresultStatus(p) == PGRES_COMMAND_OK;
        PQclear(p);
        return *preparada ? esperarPreparada(c, nombre, n, valores, nullptr, nullptr, 0) : nullptr;
    }
    vuelta();
    PQsendPrepare(c, nombre, sql, n, nullptr);
    PQsendQueryPrepared(c, nombre, n, valores, nullptr, nullptr, 0);
    PQpipelineSync(c);
    PGresult* preparacion = nullptr;
    PGresult* corrida = nullptr;
    leerTubo(c, 1, [&](PGresult* r, int, int) {
        PGresult*& destino = !preparacion ? preparacion : corrida;
        if (!destino)
            destino = r;
        else
            PQclear(r);
    });
    PQexitPipelineMode(c);
    *preparada = preparacion && PQresultStatus(preparacion) == PGRES_COMMAND_OK;
    PQclear(preparacion);
    return corrida;
}
PGresult* esperarDescripcion(PGconn* c, const char* nombre) {
    antesDeEsperar(c);
    vuelta();
    return PQdescribePrepared(c, nombre);
}
// The writes a transaction sends ahead before their answers are read: their answers wait on the socket
// meanwhile, a few bytes each, far below what it holds.
constexpr size_t kAdelantadas = 200;
// The setting that has a lot run on its prepared statement's general plan, and the one that puts the
// session's own back (see Sesion::soltarLote).
constexpr const char* kPlanGeneral = "SET plan_cache_mode = force_generic_plan";
constexpr const char* kPlanComoEra = "RESET plan_cache_mode";
// One snapshot for a whole transaction: what it reads stays as it read it, as under SQLite's write lock.
constexpr const char* kComienzo = "BEGIN ISOLATION LEVEL REPEATABLE READ";

// A real as SQLite writes it into a text (a column of text affinity, a comparison with a text): its
// own printf's "%!.15g".
QByteArray textoDeReal(double d) {
    char b[64];
    sqlite3_snprintf(int(sizeof b), b, "%!.15g", d);
    return QByteArray(b);
}

// The rows this process wrote in each table of a server's schema since it last had the server analyse
// the table (key: conninfo, schema and table, a line apart). The server plans every statement from its
// statistics of the table, which its own housekeeping brings up to date a minute or more after a bulk
// write (a move, a transfer, a return filled at once): until then a table of 10.000 rows is planned as
// one of a handful, and a window reading it walks every row where an index gives it the few it asks.
struct FilasSinAnalizar {
    long long escritas = 0;  // since the last analysis
    long long base = 0;      // written until the last analysis: the table's size as far as this process knows
    bool copiada = false;    // made and filled by a copy (a move), never analysed since
};
std::mutex gMutexAnalisis;
std::unordered_map<QString, FilasSinAnalizar> gSinAnalizar;
// Tables whose written rows call for an analysis now (a read outside a transaction asks for it first).
std::atomic<int> gPorAnalizar{0};
// Fewer rows than these change no plan that matters; past them a table is analysed again each time its
// written rows reach what it held at its last analysis (so a table filled row by row is analysed a
// handful of times, not once every few rows).
constexpr long long kFilasAnalisis = 500;
// A table a move made and filled has no statistics at all: the server plans it from its defaults (an
// equality keeping one row in two hundred), which at a couple of hundred rows already turns a join of
// two such tables into a walk of one for each row of the other (the taxpayer dialog's key on an office
// of 200 taxpayers, just moved: 5 ms a key on the server, where it reads 200 rows). Its housekeeping
// analyses it a minute or so later, from 50 rows: the first read after the copy asks for it from as many.
constexpr long long kFilasCopia = 50;
bool pideAnalisis(const FilasSinAnalizar& f) {
    return f.escritas >= std::max(kFilasAnalisis, f.base) || (f.copiada && f.base == 0 && f.escritas >= kFilasCopia);
}

}  // namespace

QByteArray conninfoLibpq(const QString& conninfo) {
    QByteArray c = conninfo.trimmed().toUtf8();
    if (!c.contains("application_name")) c += " application_name=qnf22";
    return c;
}

struct Sesion::Preparada {
    QByteArray nombre;  // empty: not prepared on the server (nothing to run, a script, a transaction word)
    QByteArray texto;   // what the server was given to prepare
    StatementInfo info;
    Traduccion t;
    unsigned generacion = 0;
    std::vector<unsigned> tipos;
    std::vector<unsigned> servidor;  // the type the server gave each value
    std::shared_ptr<const Recordset::Columns> columnas;
    // The server's fields shown, by their number in its answer (of campos fields): the row number that stands
    // for SQLite's rowid is left out of "SELECT *", as SQLite leaves its rowid out.
    std::vector<int> mostrados;
    int campos = -1;
    bool sinTablas = false;  // a query that reads no table at all (no FROM anywhere)
    // The write as sent ahead (see Sesion::ejecutar): its rows counted by the server, which fails it when
    // they are not the rows the caller knew (prepared at its first such run; empty: not yet, or it
    // cannot be sent so).
    QByteArray adelantada;
    bool adelantadaIntentada = false;
    // The same write for many runs at once (see Sesion::prepararLote; empty: it cannot go so).
    QByteArray lote;
    bool loteIntentado = false;
    // When the session last ran it (see Sesion::preparar: the least used go first when too many are kept).
    quint64 uso = 0;
    // A read outside a transaction after which the session asked for marks, nothing sent in between: its
    // runs take the look along in their round trip (see Sesion::consultar). enviadasAlLeer: the count of
    // statements sent (gEnviadas) as its last run ended.
    mutable bool miradaDespues = false;
    quint64 enviadasAlLeer = 0;
};

namespace {
// The order of the runs of prepared statements, any session's: only which came later matters.
std::atomic<quint64> gUsos{0};
quint64 usoAhora() { return gUsos.fetch_add(1, std::memory_order_relaxed) + 1; }
// A session keeps at most so many statements prepared; past it, the least used since go, down to
// kPreparadasQuedan (a day's windows read some hundreds of statements, the look and the pass's among them).
constexpr int kPreparadasTope = 400;
constexpr int kPreparadasQuedan = 300;
// A statement prepared under an earlier state of the schema, made again under a new name, is kept under
// this key until it goes with the least used: its server statement is let go with theirs. No statement's
// text begins with it.
QString claveApartada(const QByteArray& nombre) { return QChar(1) + QString::fromLatin1(nombre); }
}  // namespace

struct Sesion::Valores {
    std::vector<QByteArray> textos;
    std::vector<const char*> punteros;
    std::vector<int> largos;
    std::vector<int> formatos;
};

struct Sesion::Lote {
    std::shared_ptr<const Preparada> p;
    // Each value's array literal over the runs, in the order of the statement's values, then the rows each
    // run was to change and whether more were allowed.
    std::vector<QByteArray> arreglos;
    int corridas = 0;
    // The first run as given: a lot of one run goes as that run alone.
    Valores primera;
    long long filas = 0;
    bool oMas = false;
    // The write whose runs follow each other now (nothing else sent since its first), and how many of its
    // runs went each alone (see juntarEnLote).
    const Preparada* serie = nullptr;
    int sueltas = 0;
};

struct Sesion::Resultado {
    PGresult* r = nullptr;
    ~Resultado() { PQclear(r); }
};

Sesion::Sesion() = default;
Sesion::~Sesion() { cerrar(); }

QString Sesion::direccion() const { return direccionDe(conninfoLibpq(conninfo_)); }

void Sesion::cerrar() {
    // A store sent ahead is read (its row inserted when it was gone) before the session goes: nobody is
    // left to say its failure.
    if (tienda_.enCamino && pg_ && !transaccion_ && PQstatus(pg_) == CONNECTION_OK) asentarTienda();
    tienda_ = {};
    comienzoEnCamino_ = false;
    soltarAval(false);
    // A session closed leaves the vouching of another's transaction (of its own thread: see avaladaAhora).
    if (Sesion* avalista = gAvalista.load(); avalada_ != 0 && avalista && avalista != this)
        std::erase(avalista->avaladas_, this);
    Sesion* yo = this;
    gUltimaAvalada.compare_exchange_strong(yo, nullptr);
    avalada_ = 0;
    olvidarAdelantadas();
    if (pg_) PQfinish(pg_);
    pg_ = nullptr;
    olvidarPreparadas();
    rechazadas_.clear();
    olvidarCatalogo();
    transaccion_ = perdida_ = false;
    alias_.clear();
    olvidarMarcas();
}

void Sesion::olvidarMarcas() {
    nuevaEpoca();
    epocaAjena_ = dbimpl::nextStamp();
    resumen_.clear();
    sellos_.clear();
    marcas_.clear();
    todasMarcadas_ = false;
    ultima_.reset();
    corrida_.reset();
}

namespace {
std::mutex gGuardadasMutex;
// Never destroyed: the sessions kept at the program's end go with its process.
std::vector<std::unique_ptr<Sesion>>& guardadas() {
    static auto* g = new std::vector<std::unique_ptr<Sesion>>();
    return *g;
}
constexpr size_t kGuardadas = 4;
}  // namespace

std::unique_ptr<Sesion> Sesion::tomar(const QString& conninfo, const QString& esquema) {
    std::unique_ptr<Sesion> s;
    {
        std::lock_guard<std::mutex> lock(gGuardadasMutex);
        auto& g = guardadas();
        for (auto it = g.rbegin(); it != g.rend(); ++it)
            if ((*it)->conninfo_ == conninfo && (*it)->esquema_ == esquema) {
                s = std::move(*it);
                g.erase(std::next(it).base());
                break;
            }
    }
    if (!s) return nullptr;
    // One round trip tells that the server still answers and the schema is still there; otherwise the
    // caller opens the schema anew (and says why it cannot).
    const QByteArray e = esquema.toUtf8();
    const char* valores[] = {e.constData()};
    // A server a newer program prepared meanwhile is met as a new session meets it (read-only). The schema's
    // digest comes with it (a server prepared by an older program has no short look: asked without).
    const char* const kSirve =
        "SELECT (SELECT count(*) FROM pg_namespace WHERE nspname = $1), "
        "(SELECT coalesce(max(version::integer), 0) FROM qnf22.instalacion WHERE version ~ '^[0-9]+$')";
    // Prepared once for the session: a kept session is taken at each short task (a window, a return's
    // opening), and planned anew the question cost the server more than it runs.
    const QByteArray conResumen = QByteArray(kSirve) + ", (SELECT resumen FROM qnf22.vistazo_breve('') LIMIT 1)";
    // Its first time in the session, prepared in the round trip that runs it.
    PGresult* r = s->sirvePreparada_
                      ? esperarPreparada(s->pg_, "qnf22_sirve", 1, valores, nullptr, nullptr, 0)
                      : prepararYEjecutar(s->pg_, "qnf22_sirve", conResumen.constData(), 1, valores, &s->sirvePreparada_);
    // Not prepared (a server without the short look refuses it): asked without the digest, as before.
    if (!r || (PQresultStatus(r) != PGRES_TUPLES_OK && PQstatus(s->pg_) == CONNECTION_OK)) {
        if (r) PQclear(r);
        r = esperarParams(s->pg_, kSirve, 1, nullptr, valores, nullptr, nullptr, 0);
    }
    const bool sirve = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 &&
                       std::strcmp(PQgetvalue(r, 0, 0), "1") == 0 && std::atoi(PQgetvalue(r, 0, 1)) <= kVersionEsquemaServidor &&
                       PQtransactionStatus(s->pg_) == PQTRANS_IDLE;
    const QString resumen =
        sirve && PQnfields(r) > 2 && !PQgetisnull(r, 0, 2) ? QString::fromUtf8(PQgetvalue(r, 0, 2)) : QString();
    PQclear(r);
    if (!sirve) return nullptr;
    // What another desk changed meanwhile is read again: the marks always, the catalogue unless the schema
    // stands at the digest it was read under (any change of the schema by anyone moves it).
    if (resumen.isEmpty() || resumen != s->resumenCatalogo_) {
        s->olvidarCatalogo();
        s->leerEntero_ = true;
        s->resumenCatalogo_ = resumen;
    }
    s->olvidarMarcas();
    s->limpiarError();
    s->ultimoId_ = 0;
    return s;
}

void Sesion::devolver(std::unique_ptr<Sesion> s) {
    if (!s) return;
    s->serie_ = nullptr;
    if (s->tiendaPendiente() && !s->transaccion_) s->asentarTienda();
    // Only a session as a new one would be: idle, without another schema attached; its temporary tables
    // and its read-only setting go.
    if (!s->pg_ || s->perdida_ || s->transaccion_ || !s->alias_.isEmpty() || !s->soloLectura_.isEmpty() ||
        PQstatus(s->pg_) != CONNECTION_OK || PQtransactionStatus(s->pg_) != PQTRANS_IDLE)
        return;
    // Only a session that ran more than reads and writes of rows may hold either: the others are kept
    // without a round trip.
    if (s->ajustada_) {
        PGresult* r = esperarExec(s->pg_, "DISCARD TEMP; SET default_transaction_read_only = off");
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok) return;
        s->ajustada_ = false;
    }
    std::unique_ptr<Sesion> fuera;
    std::lock_guard<std::mutex> lock(gGuardadasMutex);
    auto& g = guardadas();
    if (g.size() >= kGuardadas) {
        fuera = std::move(g.front());
        g.erase(g.begin());
    }
    g.push_back(std::move(s));
}

void Sesion::nuevaEpoca() {
    epoca_ = epocaGuardada_ = dbimpl::nextStamp();
    miradaHecha_ = false;
    moverMarcas();
}

void Sesion::olvidarPropias() {
    escritasTx_.clear();
    contadasTx_.clear();
    cuentaRota_ = false;
}

void Sesion::moverTabla(int clave, quint64 sello) {
    moverMarcas();
    if (clave < 0) return;
    if (size_t(clave) >= ultimaEscritura_.size()) ultimaEscritura_.resize(size_t(clave) + 1, 0);
    ultimaEscritura_[size_t(clave)] = sello;
}

void Sesion::anotarEscrita() {
    const QString clave = conninfo_ + u'\n' + esquema_;
    if (clave != claveEscritas_) {
        claveEscritas_ = clave;
        escritasPropias_ = 0;
    }
    ++escritasPropias_;
    std::lock_guard<std::mutex> l(gEscritasMutex);
    ++escritasLocales()[clave];
}

quint64 Sesion::escritasAjenas() const {
    const QString clave = conninfo_ + u'\n' + esquema_;
    std::lock_guard<std::mutex> l(gEscritasMutex);
    const auto e = escritasLocales().find(clave);
    const quint64 todas = e == escritasLocales().end() ? 0 : e->second;
    return todas - (clave == claveEscritas_ ? escritasPropias_ : 0);
}

void Sesion::escrito(const Traduccion& t) {
    if (t.cambiaEsquema || t.script || t.control != Traduccion::Ninguno) catalogoTx_ = {};
    if (t.lectura && t.escribe.isEmpty()) return;
    anotarEscrita();
    if (transaccion_ && (t.cambiaEsquema || t.script)) esquemaEnTransaccion_ = true;
    if (!soloTemporales(t) &&
        (t.cambiaEsquema || t.script || t.control != Traduccion::Ninguno || (t.escribe.isEmpty() && !t.guardable))) {
        // A savepoint rolled back may take back a count of the transaction's writes: none is applied.
        if (transaccion_ && t.texto.trimmed().startsWith(u"ROLLBACK", Qt::CaseInsensitive)) cuentaRota_ = true;
        nuevaEpoca();
        return;
    }
    if (t.escribe.isEmpty()) return;
    const quint64 sello = dbimpl::nextStamp();
    for (const QString& tabla : t.escribe) {
        const int clave = tableKey(tabla);
        moverTabla(clave, sello);
        const auto otras = escritasPorDisparador_.find(clave);
        if (otras != escritasPorDisparador_.end())
            for (const int o : otras->second) moverTabla(o, sello);
    }
}

bool Sesion::soloTemporales(const Traduccion& t) {
    if (!t.temporal || t.escribe.isEmpty() || !pg_) return false;
    // A temporary table under the name of a table of the schema hides it from every statement that names
    // it (or shows it again when dropped): every mark moves then.
    for (const QString& tabla : t.escribe) {
        const QByteArray e = esquema_.toUtf8(), n = tabla.toUtf8();
        const char* valores[] = {e.constData(), n.constData()};
        PGresult* r = esperarParams(pg_, "SELECT to_regclass(format('%I.%I', $1::text, $2::text)) IS NULL", 2, nullptr,
                                   valores, nullptr, nullptr, 0);
        const bool aparte = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && PQgetvalue(r, 0, 0)[0] == 't';
        PQclear(r);
        if (!aparte) return false;
    }
    return true;
}

void Sesion::fijarSellos(const QString& tabla) {
    // What the triggers tell stands under the digest it was learned at, for the same stamps table (a
    // session taken again for the schema's next opening learns it again only after a change of the schema).
    if (tabla != tablaSellos_) {
        sellados_.clear();
        escritasPorDisparador_.clear();
        resumenAprendido_.clear();
    }
    tablaSellos_ = tabla;
    sinBreve_ = false;
    sellos_.clear();
    resumen_.clear();
    marcas_.clear();
    todasMarcadas_ = false;
    nuevaEpoca();
    epocaAjena_ = dbimpl::nextStamp();
}

// Which tables are stamped and which tables each table's triggers write, from the triggers' texts.
bool Sesion::aprender() {
    sellados_.clear();
    escritasPorDisparador_.clear();
    siempreEscritas_.clear();
    Preparada* p = preparar(QStringLiteral("SELECT tbl_name, sql FROM sqlite_master WHERE type = 'trigger'"), {});
    const auto r = p ? correr(*p, {}) : nullptr;
    if (!r) return false;
    std::unordered_map<int, int> sucesos;
    std::map<std::pair<int, int>, int> siempre;  // (table, table its triggers write): their events
    using sqlstmt_detail::Token;
    for (int i = 0; i < PQntuples(r->r); ++i) {
        const int clave = tableKey(QString::fromUtf8(PQgetvalue(r->r, i, 0)));
        const QString sql = QString::fromUtf8(PQgetvalue(r->r, i, 1));
        if (!tablaSellos_.isEmpty()) sucesos[clave] |= dbimpl::stampingEvent(sql, tablaSellos_);
        const std::vector<Token> k = sqlstmt_detail::tokenize(sql);
        bool cuerpo = false;
        for (size_t j = 0; j + 1 < k.size(); ++j) {
            const auto es = [&](size_t n, const char* w) {
                return k[n].kind == Token::Word && k[n].text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
            };
            if (es(j, "BEGIN")) cuerpo = true;
            if (!cuerpo) continue;
            size_t n = 0;
            if (es(j, "UPDATE") || es(j, "INTO")) n = j + 1;
            if (es(j, "DELETE") && j + 2 < k.size() && es(j + 1, "FROM")) n = j + 2;
            if (n && n < k.size() && (k[n].kind == Token::Word || k[n].kind == Token::QuotedName)) {
                escritasPorDisparador_[clave].push_back(tableKey(k[n].text));
                // An update or insert of the body, in a trigger of no condition, runs at every row.
                if (!es(j, "DELETE")) siempre[{clave, tableKey(k[n].text)}] |= dbimpl::stampingEvent(sql, k[n].text);
            }
        }
    }
    for (const auto& [par, todos] : siempre)
        if (todos == 7) siempreEscritas_[par.first].push_back(par.second);
    for (const auto& [clave, todos] : sucesos)
        if (todos == 7) {
            if (size_t(clave) >= sellados_.size()) sellados_.resize(size_t(clave) + 1, 0);
            sellados_[size_t(clave)] = 1;
        }
    return true;
}

// The look of a transaction: the schema's digest, the stamps and the server's marks of the tables, in
// the transaction's snapshot. Why a kept answer never outlives another desk's commit:
// - Every transaction that writes a table carrying the trigger qnf22_marca adds one to the table's mark,
//   in the transaction: a commit that changed the table's rows changed its mark with them, and the mark
//   never comes back to a value it had (it only grows).
// - The look reads the marks in the snapshot the transaction reads its rows in (one snapshot for the
//   whole transaction; outside one, the look is a statement of its own before the caller's read, and the
//   caller keeps an answer only while the connection's own mark, key -1, has not moved by then).
// - This session's own writes are counted: one for each marked table of the schema a statement that
//   succeeded wrote in a transaction, applied when it commits, unless the transaction's look read that
//   count already. A count can only fall short of what the server added (a trigger of the program writing
//   a table, a statement counted nowhere, a savepoint rolled back), which moves the mark at the next
//   look; it never goes past it, so another desk's write is never taken for one of ours.
// - A table without its trigger (made by a desk that may not write, or that could not get its lock)
//   may change unseen: while one is there, every table the marks or stamps do not follow, and the
//   connection's own mark, move at every look. A changed schema moves every mark.
QString Sesion::miradaBreve() const {
    QString breve = QStringLiteral("SELECT resumen, tabla, sello, marca FROM qnf22.vistazo_breve(?)");
    if (!tablaSellos_.isEmpty()) breve += QStringLiteral(" UNION ALL SELECT NULL, Tabla, Sello, NULL FROM ") + tablaSellos_;
    return breve;
}

namespace {
// The short look's own part of its statement (miradaBreve), which the look after a write replaces.
constexpr const char* kBreveSola = "SELECT resumen, tabla, sello, marca FROM qnf22.vistazo_breve($1)";
// The whole look, and the stamps alone where the installation has no marks (see Sesion::mirar).
constexpr const char* kVistazo = "SELECT resumen, tabla, sello, marca FROM qnf22.vistazo(?, ?)";
constexpr const char* kMiradaSinMarcas =
    "SELECT resumen, tabla, sello, NULL AS marca FROM qnf22.mirada(?) WHERE ? IS NOT NULL";
// The short look as it goes after a write outside a transaction: the same rows as qnf22.vistazo_breve gives
// for the digest it finds (first, in marca -1; the desk compares it with the one its last look read, see
// mirar), read straight from the marks and versions, but for the column of whether the look's own
// transaction counted on a table. That look runs in a transaction of its own, where nothing was counted
// yet, and the column is read only inside one; worked out for every table it cost a third to half of the
// look's time on the server, in the round trip a typed box waits for. The schema (%1, the session's own) is
// written into the text, which so takes no values: the server plans it once, where a statement with values
// is planned anew for each of its first five runs (a desk's first typed boxes).
constexpr const char* kMiradaSuelta =
    "WITH d AS (SELECT CASE WHEN (SELECT count(*) FROM pg_catalog.pg_event_trigger "
    "WHERE evtname IN ('qnf22_esquemas', 'qnf22_quitados') AND evtenabled <> 'D') = 2 "
    "THEN 'v' || to_regnamespace(quote_ident(%1))::oid || '.' || "
    "coalesce((SELECT sum(v.version) FROM qnf22.versiones v WHERE v.esquema = %1), 0) END AS r) "
    "SELECT d.r, NULL::text, NULL::bigint, CASE WHEN d.r IS NOT NULL THEN -1 END::bigint FROM d "
    "UNION ALL SELECT NULL::text, k.tabla, NULL::bigint, sum(k.marca)::bigint FROM qnf22.marcas k "
    "WHERE k.esquema = %1 GROUP BY k.tabla";
}  // namespace

std::shared_ptr<Sesion::Preparada> Sesion::miradaSuelta(const Preparada& breve, bool& nueva) {
    nueva = false;
    if (sinSuelta_ || esquema_.isEmpty() || !breve.texto.startsWith(kBreveSola)) return nullptr;
    if (sueltaDe_ != breve.texto || sueltaEsquema_ != esquema_) {
        // The stamps read beside the look as the short one reads them (its text as translated for the schema).
        sueltaTexto_ = QString::fromLatin1(kMiradaSuelta).arg(literal(esquema_)).toUtf8() +
                       breve.texto.mid(qsizetype(std::strlen(kBreveSola)));
        sueltaClave_ = QString::fromUtf8(sueltaTexto_);
        sueltaDe_ = breve.texto;
        sueltaEsquema_ = esquema_;
    }
    const QByteArray& texto = sueltaTexto_;
    // Kept among the prepared statements, which go with them (a change of the schema, the session's end).
    // Its text names the schema and the installation's tables, nothing the schema's catalogue spells: it
    // stands across changes of the schema (see esMirada).
    const QString& clave = sueltaClave_;
    if (const auto hecha = preparadas_.constFind(clave); hecha != preparadas_.cend()) return *hecha;
    auto p = std::make_shared<Preparada>();
    p->generacion = dbimpl::schemaGeneration.load();
    p->nombre = "q" + QByteArray::number(++siguiente_);
    p->texto = texto;
    nueva = true;
    return p;
}

Sesion::Preparada* Sesion::miradaBrevePreparada() {
    if (sinVistazo_ || sinBreve_ || resumen_.isEmpty()) return nullptr;
    const auto breve = preparadas_.constFind(miradaBreve());
    if (breve == preparadas_.cend() || (*breve)->nombre.isEmpty()) return nullptr;
    // Kept across changes of the schema (see esMirada); a change the session has not taken in yet leaves the
    // look to mirar, after what the session kept of the catalogue is let go.
    const unsigned generacion = dbimpl::schemaGeneration.load();
    if (generacion_ != generacion) return nullptr;
    (*breve)->generacion = generacion;
    (*breve)->uso = usoAhora();
    return breve->get();
}

bool Sesion::miradaReciente() const {
    return miradaHecha_ && miradaSana_ && gEnviadas.load(std::memory_order_relaxed) == enviadasMirada_ &&
           std::chrono::steady_clock::now() - horaMirada_ < std::chrono::milliseconds(1);
}

void Sesion::mirar(std::shared_ptr<Resultado> breve) {
    // A look of its own right after a read, nothing sent in between: the read's next runs take it along.
    if (!breve && !transaccion_ && corrida_ && corrida_->enviadasAlLeer != 0 &&
        corrida_->enviadasAlLeer == gEnviadas.load(std::memory_order_relaxed))
        corrida_->miradaDespues = true;
    miradaHecha_ = true;
    miradaSana_ = false;
    breveVista_ = false;
    moverMarcas();
    Preparada* p = nullptr;
    std::shared_ptr<Resultado> r;
    // The schema as the last look found it, most looks: the short look, with the stamps read beside it in
    // the same statement (the table's own columns, Tabla and Sello).
    if (!sinVistazo_ && !sinBreve_ && !resumen_.isEmpty()) {
        const QVariantList conocido{resumen_};
        p = breve ? nullptr : preparar(miradaBreve(), conocido);
        r = breve ? std::move(breve) : p ? correr(*p, conocido) : nullptr;
        if (!r && !perdida_) {
            // A server prepared by an older program, or a stamps table of other columns: the whole look.
            limpiarError();
            sinBreve_ = true;
        }
        // (A look that went with a write gives its digest whatever it is: another one is taken as not the same.)
        if (r && (PQntuples(r->r) < 1 || PQgetisnull(r->r, 0, 0) || PQgetisnull(r->r, 0, 3) ||
                  QString::fromUtf8(PQgetvalue(r->r, 0, 0)) != resumen_))
            r.reset();
    }
    const bool porBreve = r != nullptr;
    const QVariantList valores{tablaSellos_, resumen_};
    if (!r && !perdida_ && !sinVistazo_) {
        p = preparar(QString::fromLatin1(kVistazo), valores);
        if (!p && !perdida_) {
            // An installation prepared by an older program: the stamps alone, every other table's mark
            // moving at each look.
            limpiarError();
            sinVistazo_ = true;
        }
    }
    if (!r && !perdida_ && sinVistazo_)
        p = preparar(QString::fromLatin1(kMiradaSinMarcas), valores);
    if (!r && !perdida_) r = p ? correr(*p, valores) : nullptr;
    if (!r || PQntuples(r->r) < 1) {
        limpiarError();
        resumen_.clear();
        sellos_.clear();
        sellados_.clear();
        resumenAprendido_.clear();
        marcas_.clear();
        todasMarcadas_ = false;
        epoca_ = epocaGuardada_ = dbimpl::nextStamp();
        epocaAjena_ = dbimpl::nextStamp();
        return;
    }
    const QString resumen = QString::fromUtf8(PQgetvalue(r->r, 0, 0));
    // The catalogue read before a change of the schema goes (what was read since is read again too), and
    // so does what a session read before its first look, under a digest it never knew.
    if (resumen != resumenCatalogo_) {
        olvidarCatalogo();
        resumenCatalogo_ = resumen;
    }
    const qint64 faltan = PQgetisnull(r->r, 0, 3) ? 1 : std::strtoll(PQgetvalue(r->r, 0, 3), nullptr, 10);
    // The schema as the last look found it: the same tables carry marks, and those nobody wrote are not listed.
    const bool igual = faltan == -1 && resumen == resumen_;
    const bool todas = igual ? todasMarcadas_ : faltan == 0;
    std::unordered_map<int, qint64> ahora, marcas;
    std::unordered_set<int> contadas;
    if (igual)
        for (const auto& [clave, marca] : marcas_) marcas.emplace(clave, 0);
    std::vector<int> dos;
    qint64 leidas = 0;  // every mark the look read, followed or not
    for (int i = 1; i < PQntuples(r->r); ++i) {
        if (PQgetisnull(r->r, i, 1)) continue;
        const int clave = tableKey(QString::fromUtf8(PQgetvalue(r->r, i, 1)));
        if (!PQgetisnull(r->r, i, 3)) {
            // What this transaction wrote and counted so far is in what the look reads.
            if (!PQgetisnull(r->r, i, 2) && std::strtoll(PQgetvalue(r->r, i, 2), nullptr, 10) == 1) contadas.insert(clave);
            const qint64 marca = std::strtoll(PQgetvalue(r->r, i, 3), nullptr, 10);
            leidas += marca;
            const auto m = marcas.find(clave);
            if (!igual)
                marcas[clave] = marca;
            else if (m != marcas.end())
                m->second = marca;
            continue;
        }
        if (PQgetisnull(r->r, i, 2)) continue;
        if (!ahora.emplace(clave, std::strtoll(PQgetvalue(r->r, i, 2), nullptr, 10)).second) dos.push_back(clave);
    }
    for (const int clave : dos) ahora.erase(clave);
    // Whether another desk may have committed since the last look: every table no mark follows moves then.
    bool ajeno = !todas || !todasMarcadas_;
    if (resumen != resumen_) {
        // A changed schema may have changed any table without a write, or taken a stamping trigger away.
        epoca_ = epocaGuardada_ = dbimpl::nextStamp();
        ajeno = true;
        if (resumen != resumenAprendido_) {
            resumenAprendido_.clear();
            if (!aprender()) {
                limpiarError();
                resumen_.clear();
                sellos_.clear();
                marcas_.clear();
                todasMarcadas_ = false;
                epocaAjena_ = dbimpl::nextStamp();
                return;
            }
            resumenAprendido_ = resumen;
        }
        resumen_ = resumen;
        sinBreve_ = false;
    } else {
        const quint64 sello = dbimpl::nextStamp();
        for (size_t clave = 0; clave < sellados_.size(); ++clave) {
            if (!sellados_[clave]) continue;
            const auto antes = sellos_.find(int(clave));
            const auto despues = ahora.find(int(clave));
            if (antes == sellos_.end() || despues == ahora.end() || antes->second != despues->second) {
                moverTabla(int(clave), sello);
                // A stamp moved by this session's own writes: the table's server mark, which counts
                // them, tells so when it stands where they brought it (every table marked). Another
                // desk's write moves that mark too, below.
                const auto ma = marcas_.find(int(clave)), md = marcas.find(int(clave));
                if (!todas || !todasMarcadas_ || ma == marcas_.end() || md == marcas.end() || ma->second != md->second)
                    ajeno = true;
            }
        }
        for (const auto& [clave, marca] : marcas) {
            const auto antes = marcas_.find(clave);
            if (antes == marcas_.end() || antes->second != marca) {
                moverTabla(clave, sello);
                ajeno = true;
            }
        }
        if (marcas.size() != marcas_.size()) ajeno = true;
    }
    if (ajeno) epocaAjena_ = dbimpl::nextStamp();
    sellos_ = std::move(ahora);
    marcas_ = std::move(marcas);
    todasMarcadas_ = todas;
    // The short look reads every row of the schema's marks: what no followed table holds stays as it is
    // until somebody writes one of them, which the check then sees in the schema's whole sum.
    restoMarcas_ = leidas;
    for (const auto& [clave, marca] : marcas_) restoMarcas_ -= marca;
    if (transaccion_) contadasTx_ = std::move(contadas);
    miradaSana_ = true;
    breveVista_ = porBreve && igual;
    ajenasAlMirar_ = escritasAjenas();
    enviadasMirada_ = gEnviadas.load(std::memory_order_relaxed);
    horaMirada_ = std::chrono::steady_clock::now();
}

void Sesion::contarPropias(const Traduccion& t, long long filas) {
    // Only a statement whose trigger surely ran (see mirar), on a table of the schema's own: while no
    // other schema is attached, every table a statement names is one.
    if (t.script || t.nada || t.control != Traduccion::Ninguno || t.cambiaEsquema || !alias_.isEmpty()) return;
    if (!t.temporal) notarFilas(t.escribe, filas);
    std::vector<int> escritas;
    for (const QString& tabla : t.escribe) escritas.push_back(tableKey(tabla));
    // A row changed ran its triggers: the tables every one of them writes (the stamps table, the record
    // of written rows) were written by the same statement.
    if (filas > 0)
        for (const QString& tabla : t.escribe) {
            const auto s = siempreEscritas_.find(tableKey(tabla));
            if (s != siempreEscritas_.end()) escritas.insert(escritas.end(), s->second.begin(), s->second.end());
        }
    std::sort(escritas.begin(), escritas.end());
    escritas.erase(std::unique(escritas.begin(), escritas.end()), escritas.end());
    for (const int clave : escritas) {
        const auto m = marcas_.find(clave);
        if (m == marcas_.end()) continue;
        // A statement of its own transaction counts one; in the open one, the tables written count one
        // each at its commit.
        if (transaccion_)
            escritasTx_.insert(clave);
        else
            ++m->second;
    }
}

void Sesion::notarFilas(const QStringList& tablas, long long filas, bool copiadas) {
    if (filas <= 0 || tablas.isEmpty()) return;
    const std::lock_guard<std::mutex> cierre(gMutexAnalisis);
    for (const QString& tabla : tablas) {
        FilasSinAnalizar& f = gSinAnalizar[conninfo_ + u'\n' + esquema_ + u'\n' + tabla.toLower()];
        const bool antes = pideAnalisis(f);
        f.escritas += filas;
        if (copiadas && f.base == 0) f.copiada = true;
        if (!antes && pideAnalisis(f)) ++gPorAnalizar;
    }
}

void Sesion::analizarCrecidas() {
    if (gPorAnalizar.load(std::memory_order_relaxed) == 0 || transaccion_ || !pg_ || PQstatus(pg_) != CONNECTION_OK)
        return;
    QStringList tablas;
    {
        const std::lock_guard<std::mutex> cierre(gMutexAnalisis);
        const QString prefijo = conninfo_ + u'\n' + esquema_ + u'\n';
        for (auto& [clave, f] : gSinAnalizar)
            if (clave.startsWith(prefijo) && pideAnalisis(f)) {
                tablas << clave.mid(prefijo.size());
                f.base += f.escritas;
                f.escritas = 0;
                f.copiada = false;
                --gPorAnalizar;
            }
    }
    if (tablas.isEmpty()) return;
    const auto identificador = [this](const QString& n) {
        const QByteArray u = n.toUtf8();
        char* q = PQescapeIdentifier(pg_, u.constData(), size_t(u.size()));
        const QByteArray r = q ? QByteArray(q) : QByteArray();
        PQfreemem(q);
        return r;
    };
    QByteArray sql = "ANALYZE (SKIP_LOCKED) ";
    for (qsizetype i = 0; i < tablas.size(); ++i)
        sql += (i ? ", " : "") + identificador(esquema_) + '.' + identificador(tablas[i]);
    // Housekeeping only: a table dropped meanwhile, or one this role may not analyse (the server warns and
    // goes on), leaves the statistics as they were; the read that asked goes on either way.
    enviada();
    PQclear(esperarExec(pg_, sql.constData()));
}

quint64 Sesion::marcaDatos(int tabla) const {
    if (!transaccion_) return 0;
    const_cast<Sesion*>(this)->recibirComienzo();
    const quint64 escrita =
        tabla >= 0 && size_t(tabla) < ultimaEscritura_.size() ? ultimaEscritura_[size_t(tabla)] : 0;
    return std::max(epoca_, escrita);
}

quint64 Sesion::marcaTabla(int tabla) {
    if (!pg_) return 0;
    recibirComienzo();
    if (perdida_) return dbimpl::nextStamp();
    // Outside a transaction another desk may commit between any two statements: each mark is a look
    // of its own, but for the marks asked together (see miradaReciente).
    if (!transaccion_) {
        if (miradaReciente())
            miradaTrasLecturaUsada_ = true;
        else if (!avaladaAhora())
            mirar();
    } else {
        if (!miradaHecha_) mirar();
        // The look stands until a mark may move: the serial tells so.
        if (serie_ && *serie_ == 0) *serie_ = dbimpl::nextStamp();
    }
    return marcaVista(tabla);
}

quint64 Sesion::marcaVista(int tabla) const {
    const size_t k = size_t(tabla);  // a negative key is beyond every vector
    const quint64 escrita = k < ultimaEscritura_.size() ? ultimaEscritura_[k] : 0;
    const bool sigue = (k < sellados_.size() && sellados_[k] && sellos_.count(tabla) > 0) || marcas_.count(tabla) > 0;
    const quint64 m = std::max(epocaGuardada_, escrita);
    return sigue ? m : std::max(m, epocaAjena_);
}

quint64 Sesion::marcaSabida(int tabla) {
    // Inside a transaction, or with no sound look to go by, the mark is what marcaTabla gives.
    // Between transactions the last one's look stands with its commit counted (miradaHecha_ asks for a
    // look in the next transaction only).
    if (!pg_ || transaccion_ || comienzoEnCamino_ || perdida_ || !miradaSana_ || resumen_.isEmpty()) return marcaTabla(tabla);
    sabidaEnviadas_ = gEnviadas.load(std::memory_order_relaxed);
    return marcaVista(tabla);
}

bool Sesion::sellosActuales(std::unordered_map<int, qint64>& sellos, int& version) {
    sellos.clear();
    if (pg_) recibirComienzo();
    if (!pg_ || perdida_ || tablaSellos_.isEmpty()) return false;
    // The look learns which tables are stamped and the schema's digest; inside a transaction it stands
    // until the schema changes. The stamps themselves are read now: a write of this session since the
    // look moved some of them.
    if (!transaccion_ || !miradaHecha_) mirar();
    if (resumen_.isEmpty()) return false;
    std::unordered_map<int, qint64> ahora;
    if (transaccion_) {
        Preparada* p = preparar(QStringLiteral("SELECT Tabla, Sello FROM ") + tablaSellos_, {});
        const auto r = p ? correr(*p, {}) : nullptr;
        if (!r) {
            limpiarError();
            return false;
        }
        std::vector<int> dos;
        for (int i = 0; i < PQntuples(r->r); ++i) {
            if (PQgetisnull(r->r, i, 0) || PQgetisnull(r->r, i, 1)) continue;
            const int clave = tableKey(QString::fromUtf8(PQgetvalue(r->r, i, 0)));
            if (!ahora.emplace(clave, std::strtoll(PQgetvalue(r->r, i, 1), nullptr, 10)).second) dos.push_back(clave);
        }
        // A table stamped twice tells nothing of its writes.
        for (const int clave : dos) ahora.erase(clave);
    } else {
        ahora = sellos_;
    }
    for (const auto& [clave, sello] : ahora)
        if (clave >= 0 && size_t(clave) < sellados_.size() && sellados_[size_t(clave)]) sellos.emplace(clave, sello);
    // The digest as one number: what a file's schema version is to the answers kept under it.
    const QByteArray d = QCryptographicHash::hash(resumen_.toUtf8(), QCryptographicHash::Sha1);
    version = int((quint32(quint8(d[0])) << 24 | quint32(quint8(d[1])) << 16 | quint32(quint8(d[2])) << 8 |
                   quint32(quint8(d[3]))) & 0x7fffffffu);
    return true;
}

quint64 Sesion::marcaHistoria() const {
    if (!pg_) return 0;
    const_cast<Sesion*>(this)->recibirComienzo();
    if (perdida_) return dbimpl::nextStamp();
    if (transaccion_ ? !miradaHecha_ : !miradaReciente()) const_cast<Sesion*>(this)->mirar();
    return epocaGuardada_;
}

void Sesion::tablasUltima(QStringList& lee, QStringList& escribe) const {
    if (!corrida_) return;
    lee = corrida_->t.lee;
    for (const QString& t : corrida_->t.escribe) {
        if (!escribe.contains(t)) escribe << t;
        const auto otras = escritasPorDisparador_.find(tableKey(t));
        if (otras != escritasPorDisparador_.end())
            for (const int o : otras->second)
                if (!escribe.contains(tableName(o))) escribe << tableName(o);
    }
}

bool Sesion::ultimaGuardable(std::vector<int>* tablas) const {
    if (!pg_ || !ultima_ || numero_ != 0) return false;
    const Traduccion& t = ultima_->t;
    // A query whose tables were not all told apart is not kept; one that reads none gives the same
    // answer for the same values always.
    if (!t.guardable || !t.escribe.isEmpty() || t.cambiaEsquema || (t.lee.isEmpty() && !ultima_->sinTablas))
        return false;
    if (tablas) {
        tablas->clear();
        for (const QString& n : t.lee) {
            const int clave = tableKey(n);
            if (std::find(tablas->begin(), tablas->end(), clave) == tablas->end()) tablas->push_back(clave);
        }
    }
    return true;
}

void Sesion::olvidarCatalogo() {
    catalogoTx_ = {};
    tablasSabidas_ = {};
    respuestasCatalogo_.clear();
    columnas_.clear();
    oids_.clear();
    claves_.clear();
    tablasPorOid_.clear();
}

namespace {
// What qnf22.juntar_marcas() does, in two plain statements (see Sesion::conectar).
constexpr const char* kJuntarMarcas =
    "WITH idas AS (DELETE FROM qnf22.marcas m WHERE m.esquema = current_schema() AND m.proceso <> 0 "
    "AND m.proceso NOT IN (SELECT a.pid FROM pg_catalog.pg_stat_get_activity(NULL) a WHERE a.pid IS NOT NULL) "
    "RETURNING m.tabla, m.marca) "
    "INSERT INTO qnf22.marcas AS k SELECT current_schema(), i.tabla, 0, sum(i.marca) FROM idas i GROUP BY i.tabla "
    "ON CONFLICT (esquema, tabla, proceso) DO UPDATE SET marca = k.marca + EXCLUDED.marca; "
    "WITH idas AS (DELETE FROM qnf22.versiones v WHERE v.esquema = current_schema() AND v.proceso <> 0 "
    "AND v.proceso NOT IN (SELECT a.pid FROM pg_catalog.pg_stat_get_activity(NULL) a WHERE a.pid IS NOT NULL) "
    "RETURNING v.version) "
    "INSERT INTO qnf22.versiones AS k SELECT current_schema(), 0, sum(i.version) FROM idas i HAVING count(*) > 0 "
    "ON CONFLICT (esquema, proceso) DO UPDATE SET version = k.version + EXCLUDED.version";
}  // namespace

namespace {
// The schema's tables found as sqlite_master finds them (what depends on the schema), not by a scan of
// every schema's pg_class ($1 the schema; see Sesion::tablas).
constexpr const char* kTablasDelEsquema =
    "SELECT coalesce(nullif(split_part(d.description, E'\\n', 1), ''), c.relname) FROM pg_depend n "
    "JOIN pg_class c ON c.oid = n.objid AND c.relkind IN ('r', 'p') "
    "LEFT JOIN pg_description d ON d.objoid = c.oid AND d.classoid = 'pg_class'::regclass AND d.objsubid = 0 "
    "WHERE n.refclassid = 'pg_namespace'::regclass AND n.refobjid = to_regnamespace(quote_ident($1)) "
    "AND n.classid = 'pg_class'::regclass AND n.objsubid = 0";
// What columnasServidor and ortografiaTabla ask table by table, for every table of the schema at once
// (each table's description joined once, not looked up once a column; $1 the schema).
constexpr const char* kColumnasDelEsquema =
    "SELECT c.oid, c.relname::text, d.description, a.attnum, a.attname::text, "
    "format_type(a.atttypid, a.atttypmod), a.attidentity <> '', a.attisdropped FROM pg_class c "
    "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 "
    "LEFT JOIN pg_description d ON d.objoid = c.oid AND d.classoid = 'pg_catalog.pg_class'::regclass AND d.objsubid = 0 "
    "WHERE c.relnamespace = to_regnamespace(quote_ident($1)) AND c.relkind IN ('r', 'p') "
    // A temporary table of the session hides the schema's table of its name (the server looks in the
    // session's temporary schema first): that name is left to be asked as it would be.
    "AND NOT EXISTS (SELECT FROM pg_class t WHERE t.relname = c.relname AND t.relnamespace = pg_my_temp_schema()) "
    "ORDER BY 1, 4";

// A new session's first round trip ($1 the search path, $2 the schema; see Sesion::conectar).
constexpr const char* kPuestaEnMarcha =
    "SELECT pg_catalog.set_config('search_path', $1, false), pg_catalog.set_config('extra_float_digits', '3', false), "
    "pg_catalog.set_config('DateStyle', 'ISO, YMD', false), pg_catalog.set_config('TimeZone', 'UTC', false), "
    "pg_catalog.set_config('synchronous_commit', 'off', false), "
    "(SELECT max(version::integer) FROM qnf22.instalacion WHERE version ~ '^[0-9]+$'), "
    "(SELECT count(*) FROM pg_catalog.pg_namespace WHERE nspname = $2), "
    // The schema's digest as the short look reads it (qnf22.vistazo_breve, named here by the schema
    // itself: the search path set beside it is not yet the one the statement runs with), read before
    // anything of the catalogue is: a catalogue the session reads before its first look is then known
    // to stand while a look finds that digest. Null without the server's event triggers.
    "CASE WHEN (SELECT count(*) FROM pg_catalog.pg_event_trigger WHERE evtname IN ('qnf22_esquemas', "
    "'qnf22_quitados') AND evtenabled <> 'D') = 2 THEN 'v' || to_regnamespace(quote_ident($2))::oid || '.' || "
    "coalesce((SELECT sum(v.version) FROM qnf22.versiones v WHERE v.esquema = $2), 0) END";

// A new session's first round trip with the fold of the marks of desks that ended (kJuntarMarcas) in the
// same statement, as data-modifying parts of it that name the session's schema ($2): one round trip where
// the set-up and the fold took two. The fold moves no sum, so the schema's digest the set-up reads beside
// it (in the statement's one snapshot, before the fold) is the one it would read after. Only where the
// installation's schema is not newer than this program's: an older program writes nothing there.
const QByteArray& puestaEnMarchaConJunta() {
    static const QByteArray texto =
        QByteArrayLiteral(
            "WITH vigente AS (SELECT coalesce((SELECT max(version::integer) FROM qnf22.instalacion "
            "WHERE version ~ '^[0-9]+$'), 0) <= ") +
        QByteArray::number(kVersionEsquemaServidor) +
        QByteArrayLiteral(
            " AS si), "
            "marcas_idas AS (DELETE FROM qnf22.marcas m WHERE m.esquema = $2::text AND m.proceso <> 0 "
            "AND m.proceso NOT IN (SELECT a.pid FROM pg_catalog.pg_stat_get_activity(NULL) a WHERE a.pid IS NOT NULL) "
            "AND (SELECT si FROM vigente) RETURNING m.tabla, m.marca), "
            "marcas_juntas AS (INSERT INTO qnf22.marcas AS k SELECT $2::text, i.tabla, 0, sum(i.marca) "
            "FROM marcas_idas i GROUP BY i.tabla "
            "ON CONFLICT (esquema, tabla, proceso) DO UPDATE SET marca = k.marca + EXCLUDED.marca), "
            "versiones_idas AS (DELETE FROM qnf22.versiones v WHERE v.esquema = $2::text AND v.proceso <> 0 "
            "AND v.proceso NOT IN (SELECT a.pid FROM pg_catalog.pg_stat_get_activity(NULL) a WHERE a.pid IS NOT NULL) "
            "AND (SELECT si FROM vigente) RETURNING v.version), "
            "versiones_juntas AS (INSERT INTO qnf22.versiones AS k SELECT $2::text, 0, sum(i.version) "
            "FROM versiones_idas i HAVING count(*) > 0 "
            "ON CONFLICT (esquema, proceso) DO UPDATE SET version = k.version + EXCLUDED.version) ") +
        QByteArray(kPuestaEnMarcha);
    return texto;
}

// A connection to a server begun ahead of the session that will take it (anticiparSesiones): made on a
// thread of its own, so that the server starts its process for it and authenticates it while the program
// does the rest of its start and connects its other sessions, instead of one after the other.
struct Anticipada {
    QString conninfo;
    std::mutex m;
    std::condition_variable hecha;
    PGconn* pg = nullptr;
    bool terminada = false;   // the thread is done with it (pg is the connection, or null)
    bool abandonada = false;  // nobody will take it: the thread closes it when done
    bool esperada = false;    // a session waits for it: the thread warms it no further (calentar)
    // How far the thread has gone: 0 connecting, -1 the connection failed, 1 connected, then one more
    // for each statement of its warm-up done (read under gAnticipadasMutex by a session choosing one).
    std::atomic<int> paso{0};
};
std::mutex gAnticipadasMutex;
// Told (under gAnticipadasMutex) when a connection begun ahead connects, fails or warms a step further.
std::condition_variable gAnticipadasAvanzan;
void avanzar(Anticipada& a, int paso) {
    std::lock_guard<std::mutex> l(gAnticipadasMutex);
    a.paso = paso;
    gAnticipadasAvanzan.notify_all();
}
// Never destroyed: a thread still connecting at the program's end holds its own reference.
std::vector<std::shared_ptr<Anticipada>>& anticipadas() {
    static auto* a = new std::vector<std::shared_ptr<Anticipada>>();
    return *a;
}

// The connection begun ahead for `conninfo`, once the server answered it (waited for when still on its
// way, as long as connecting anew would take); null when none was begun, or when it failed or the server
// ended it meanwhile (the caller connects as before, and says why that fails).
// Of several begun for the same server, the one furthest along: the start's first session (the
// administration's) asks soon after the window is built, when the first begun may still be connecting
// while another is connected and its process warming; the later session has time for what is left. While
// none has connected yet, the first to connect (or, all failed, any: the session then says why).
PGconn* tomarAnticipada(const QString& conninfo) {
    std::shared_ptr<Anticipada> a;
    {
        std::unique_lock<std::mutex> l(gAnticipadasMutex);
        std::vector<std::shared_ptr<Anticipada>>::iterator elegida;
        gAnticipadasAvanzan.wait(l, [&] {
            auto& v = anticipadas();
            elegida = v.end();
            bool enCamino = false;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if ((*it)->conninfo != conninfo) continue;
                enCamino = enCamino || (*it)->paso == 0;
                if (elegida == v.end() || (*it)->paso > (*elegida)->paso) elegida = it;
            }
            return elegida == v.end() || (*elegida)->paso > 0 || !enCamino;
        });
        if (elegida == anticipadas().end()) return nullptr;
        a = *elegida;
        anticipadas().erase(elegida);
    }
    PGconn* c = nullptr;
    {
        std::unique_lock<std::mutex> l(a->m);
        a->esperada = true;
        a->hecha.wait(l, [&] { return a->terminada; });
        std::swap(c, a->pg);
    }
    if (c && PQstatus(c) == CONNECTION_OK && !conexionConAviso(c)) return c;
    if (c) PQfinish(c);
    return nullptr;
}

// A process the server has just started knows nothing yet: its first statements read into its caches
// every function, table, type and statistic they name, compile the installation's PL/pgSQL and open
// ICU's collators, tens of milliseconds each under load, on the path the start waits on. The thread
// that connected runs the statements a session's set-up and first reads begin with, in a read-only
// transaction it rolls back, their answers dropped: what they leave is only the process's caches, which
// the session that takes the connection then finds filled. That session still sets itself up and reads
// everything it uses anew; nothing of these answers is kept, and a statement that fails here (a server
// not prepared by the program) changes nothing. A session that asks for the connection meanwhile waits
// for the statement under way only (and the rollback): the rest is left for it to pay as before.
void calentar(PGconn* pg, Anticipada& a) {
    if (!pg || PQstatus(pg) != CONNECTION_OK) return;
    const auto esperada = [&] {
        std::lock_guard<std::mutex> l(a.m);
        return a.esperada || a.abandonada;
    };
    if (esperada()) return;
    int paso = 1;
    PQclear(PQexec(pg, "BEGIN READ ONLY"));
    const char* valores[] = {"qnf22", "qnf22"};
    PQclear(PQexecParams(pg, kPuestaEnMarcha, 2, nullptr, valores, nullptr, nullptr, 0));
    avanzar(a, ++paso);
    // What a session's first statements pay most for, first (the administration's session, taken soon
    // after the window is built, gets the first few only): its catalogue's tables and columns, ICU's
    // collator opened by the two case-insensitive orders, the look's PL/pgSQL compiled, the catalogue
    // view read whole (its text columns plan functions a count leaves out), the sequences' function.
    for (const char* sql : {kTablasDelEsquema, kColumnasDelEsquema,
                            "SELECT 'a' = 'A' COLLATE qnf22.nocase, 'a' ILIKE 'A' COLLATE \"und-x-icu\"",
                            "SELECT count(*) FROM qnf22.vistazo('', '')",
                            "SELECT type, name, tbl_name, rootpage, sql FROM qnf22.sqlite_master",
                            "SELECT count(*) FROM qnf22.sqlite_sequence"}) {
        if (esperada()) break;
        const bool conEsquema = sql == kTablasDelEsquema || sql == kColumnasDelEsquema;
        PQclear(PQexecParams(pg, sql, conEsquema ? 1 : 0, nullptr, conEsquema ? valores : nullptr, nullptr, nullptr,
                             0));
        avanzar(a, ++paso);
    }
    PQclear(PQexec(pg, "ROLLBACK"));
}

void anticipar(const QString& conninfo, int cuantas) {
    const QString c = conninfoNormal(conninfo);
    if (c.isEmpty()) return;
    std::lock_guard<std::mutex> l(gAnticipadasMutex);
    auto& v = anticipadas();
    for (int n = int(std::count_if(v.begin(), v.end(), [&](const auto& x) { return x->conninfo == c; })); n < cuantas;
         ++n) {
        auto a = std::make_shared<Anticipada>();
        a->conninfo = c;
        v.push_back(a);
        std::thread([a, texto = conninfoLibpq(c)] {
            PGconn* pg = PQconnectdb(texto.constData());
            avanzar(*a, pg && PQstatus(pg) == CONNECTION_OK ? 1 : -1);
            calentar(pg, *a);
            std::lock_guard<std::mutex> la(a->m);
            if (a->abandonada) {
                PQfinish(pg);
                pg = nullptr;
            }
            a->pg = pg;
            a->terminada = true;
            a->hecha.notify_all();
        }).detach();
    }
}

void olvidarAnticipadas() {
    std::vector<std::shared_ptr<Anticipada>> fuera;
    {
        std::lock_guard<std::mutex> l(gAnticipadasMutex);
        fuera.swap(anticipadas());
    }
    for (const auto& a : fuera) {
        PGconn* c = nullptr;
        {
            std::lock_guard<std::mutex> la(a->m);
            a->abandonada = true;
            std::swap(c, a->pg);
        }
        if (c) PQfinish(c);
    }
}
}  // namespace

namespace {
// What the loss of the connection to a server (by its address) was said with: every failure until a
// session connects to it again (a connection attempt it does not answer, a statement of the lost
// transaction, a connection opened anew) says the same, so an action that fails at several steps
// tells the user once, in one text.
QHash<QString, QString>& perdidasDichas() {
    static QHash<QString, QString> p;
    return p;
}
}  // namespace

bool Sesion::conectar() {
    comienzoEnCamino_ = false;
    olvidarAdelantadas();
    if (pg_) PQfinish(pg_);
    olvidarPreparadas();
    rechazadas_.clear();
    olvidarCatalogo();
    leerEntero_ = true;
    nuevaEpoca();
    epocaAjena_ = dbimpl::nextStamp();
    resumen_.clear();
    sellos_.clear();
    marcas_.clear();
    todasMarcadas_ = false;
    ultima_.reset();
    pg_ = tomarAnticipada(conninfo_);
    if (!pg_) pg_ = PQconnectdb(conninfoLibpq(conninfo_).constData());
    if (!pg_ || PQstatus(pg_) != CONNECTION_OK) {
        const QString causa = pg_ ? mensaje(PQerrorMessage(pg_)) : QStringLiteral("sin memoria");
        if (pg_) PQfinish(pg_);
        pg_ = nullptr;
        const QString dicha = perdidasDichas().value(direccion());
        fallar(SQLITE_CANTOPEN, !dicha.isEmpty() ? dicha
                                                 : QStringLiteral("No se puede conectar con el servidor de base de datos "
                                                                  "'%1': %2")
                                                       .arg(direccion(), causa));
        return false;
    }
    perdidasDichas().remove(direccion());
    PQsetNoticeProcessor(pg_, &callar, nullptr);
    // The schema first, then the installation's functions; pg_catalog is searched before both. With it,
    // in the same round trip, the server's ways aligned with what the program's values need (as SQLite's
    // WAL with synchronous=NORMAL: a commit does not wait for the disk; a crash of the machine may lose
    // the last ones, never half of one), the version of the installation's schema and whether the
    // session's schema is there: each round trip of a new session waits for a process that has just started.
    const QByteArray ruta = QStringLiteral("\"%1\", qnf22").arg(esquema_).toUtf8();
    const QByteArray nombre = esquema_.toUtf8();
    const char* valores[] = {ruta.constData(), nombre.constData()};
    esquemaContado_ = -1;
    // With the fold of the marks of desks that ended (puestaEnMarchaConJunta); where that statement fails
    // (a server prepared without those tables, a role that may not write them), a step at a time below.
    PGresult* r = esperarParams(pg_, puestaEnMarchaConJunta().constData(), 2, nullptr, valores, nullptr, nullptr, 0);
    bool ok = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
    const bool juntadas = ok;
    int version = 0;
    if (ok) {
        version = PQgetisnull(r, 0, 5) ? 0 : std::atoi(PQgetvalue(r, 0, 5));
        esquemaContado_ = std::atoi(PQgetvalue(r, 0, 6));
        if (!PQgetisnull(r, 0, 7)) resumenCatalogo_ = QString::fromUtf8(PQgetvalue(r, 0, 7));
        PQclear(r);
    } else {
        // A server without the installation's table of versions (not prepared by this program), or one where
        // the fold beside the set-up failed (its tables missing, a role that may not write them, a lock): a
        // step at a time, the fold then alone.
        PQclear(r);
        const char* ruta1[] = {ruta.constData()};
        r = esperarParams(pg_, "SELECT pg_catalog.set_config('search_path', $1, false)", 1, nullptr, ruta1, nullptr,
                          nullptr, 0);
        ok = PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!ok) fallo(r);
        PQclear(r);
        if (ok) {
            PQclear(esperarExec(pg_, "SET extra_float_digits = 3; SET DateStyle = 'ISO, YMD'; SET TimeZone = 'UTC'; "
                                     "SET synchronous_commit = off"));
            r = esperarExec(pg_, "SELECT max(version::integer) FROM qnf22.instalacion WHERE version ~ '^[0-9]+$'");
            version = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && !PQgetisnull(r, 0, 0)
                          ? std::atoi(PQgetvalue(r, 0, 0))
                          : 0;
            PQclear(r);
        }
    }
    if (ok) {
        // A schema made by a newer program may hold what this one would write wrong: every transaction
        // of the session is read-only, and a write fails saying why.
        soloLectura_.clear();
        if (version > kVersionEsquemaServidor) {
            soloLectura_ = textoVersionServidor(direccion(), version);
            PQclear(esperarExec(pg_, "SET default_transaction_read_only = on"));
        } else if (!juntadas) {
            // The marks of desks that ended, folded into one, as qnf22.juntar_marcas() folds them, in plain
            // statements: in a process that has just started the function's own compilation and the
            // server's view of its processes (joined to the catalogue of databases and roles) cost more
            // than the fold itself. The processes are asked of the server by number. Housekeeping only: a
            // statement that fails (a lock, a right, a server prepared before these tables) changes
            // nothing and says nothing.
            PQclear(esperarExec(pg_, kJuntarMarcas));
        }
    }
    return ok;
}

bool Sesion::abrir(const QString& conninfo, const QString& esquema, bool crear) {
    cerrar();
    limpiarError();
    conninfo_ = conninfo;
    esquema_ = esquema;
    if (!conectar()) return false;
    // Whether the schema is there came with the session's first round trip (asked now where it could not).
    bool existe = esquemaContado_ == 1;
    if (esquemaContado_ < 0) {
        const QByteArray e = esquema.toUtf8();
        const char* valores[] = {e.constData()};
        PGresult* r = esperarParams(pg_, "SELECT count(*) FROM pg_namespace WHERE nspname = $1", 1, nullptr, valores,
                                   nullptr, nullptr, 0);
        existe = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && std::strcmp(PQgetvalue(r, 0, 0), "1") == 0;
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            fallo(r);
            PQclear(r);
            cerrar();
            return false;
        }
        PQclear(r);
    }
    if (crear && existe) {
        fallar(SQLITE_CANTOPEN, QStringLiteral("El esquema '%1' ya existe en el servidor '%2'.").arg(esquema, direccion()));
        cerrar();
        return false;
    }
    if (!crear && !existe) {
        fallar(SQLITE_CANTOPEN,
               QStringLiteral("No se encuentra el esquema '%1' en el servidor '%2'.").arg(esquema, direccion()));
        cerrar();
        return false;
    }
    if (crear) {
        PGresult* c = esperarExec(pg_, QStringLiteral("CREATE SCHEMA \"%1\"").arg(QString(esquema).replace(u'"', QStringLiteral("\"\""))).toUtf8().constData());
        const bool ok = PQresultStatus(c) == PGRES_COMMAND_OK;
        if (!ok) fallo(c);
        PQclear(c);
        if (!ok) {
            cerrar();
            return false;
        }
    }
    return true;
}

void Sesion::fallo(PGresult* r) {
    const char* estado = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    if (pg_ && PQstatus(pg_) == CONNECTION_BAD) {
        falloConexion();
        return;
    }
    // What failed the transaction before this statement, not the server's word that it is failed.
    if (transaccion_ && numeroAdelantada_ != 0) {
        fallar(numeroAdelantada_, causaAdelantada_);
        return;
    }
    // The server's own words for the condition, as SQLite gives its message alone.
    QString texto = r ? mensaje(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)) : QString();
    if (texto.isEmpty()) texto = r ? mensaje(PQresultErrorMessage(r)) : mensaje(pg_ ? PQerrorMessage(pg_) : nullptr);
    // A missing table or column in SQLite's words, under the name as the statement spells it: the
    // program's messages are made from them.
    const QByteArray s(estado ? estado : "");
    if (r && (s == "42P01" || s == "42703")) {
        const QString primero = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        const qsizetype a = primero.indexOf(u'"');
        const qsizetype b = a >= 0 ? primero.indexOf(u'"', a + 1) : -1;
        if (b > a) {
            QString nombre = primero.mid(a + 1, b - a - 1);
            if (deletreo_) nombre = deletreo_->value(nombre, nombre);
            texto = (s == "42P01" ? QStringLiteral("no such table: ") : QStringLiteral("no such column: ")) + nombre;
        }
    }
    if (s == "25006" && !soloLectura_.isEmpty()) texto = soloLectura_;
    fallar(numeroDe(estado), texto.isEmpty() ? QStringLiteral("Error del servidor de base de datos.") : texto);
}

void Sesion::falloEnvio() {
    if (PQstatus(pg_) == CONNECTION_BAD) {
        falloConexion();
        return;
    }
    condenar(SQLITE_ERROR, mensaje(PQerrorMessage(pg_)));
    fallar(numeroAdelantada_, causaAdelantada_);
}

void Sesion::falloConexion() {
    perdida_ = true;
    nuevaEpoca();
    QString& dicha = perdidasDichas()[direccion()];
    if (dicha.isEmpty())
    {
        // The cause in plain words first, libpq's own text after it for whoever mends the server.
        const QString causa = mensaje(pg_ ? PQerrorMessage(pg_) : nullptr);
        const QString llana = causaConexion(causa);
        dicha = QStringLiteral("Se perdió la conexión con el servidor de base de datos '%1': %2%3")
                    .arg(direccion(), llana.isEmpty() ? QString() : llana + u' ', causa);
    }
    fallar(SQLITE_CANTOPEN, dicha);
}

bool Sesion::listo(bool dejarTienda) {
    limpiarError();
    recibirComienzo();
    // A store sent ahead answers before anything else uses the session, but for the transaction trusting
    // the marks that follows it, which sends its own statements behind it.
    if (!transaccion_ && tiendaPendiente() &&
        !(dejarTienda && tienda_.enCamino && !tienda_.insertar && tienda_.numero == 0 && pg_ &&
          PQstatus(pg_) == CONNECTION_OK) &&
        !asentarTienda())
        return false;
    // A write sent ahead failed the open transaction: nothing more of it runs.
    if (transaccion_ && numeroAdelantada_ != 0 && !perdida_) {
        fallar(numeroAdelantada_, causaAdelantada_);
        return false;
    }
    if (!pg_ && !perdida_) {
        fallar(ErrObjectClosed, QStringLiteral("La operación no está permitida si el objeto está cerrado."));
        return false;
    }
    // Idle between actions, a connection hears nothing of a server that restarted or of an administrator
    // who ended its session until it reads: their notice waits on the socket. Read it before an action
    // begins, so that the action reconnects instead of failing on a connection already gone (inside a
    // transaction the loss is the action's, and the way below says it).
    // (The answer of a store sent ahead is no such notice: it is read with the flight behind it.)
    if (pg_ && !perdida_ && !transaccion_ && !tienda_.enCamino && conexionConAviso(pg_)) {
        for (int i = 0; i < 4 && PQstatus(pg_) == CONNECTION_OK && conexionConAviso(pg_); ++i)
            if (!PQconsumeInput(pg_)) break;
        if (PQstatus(pg_) == CONNECTION_BAD) nuevaEpoca();
    }
    if (perdida_ || (pg_ && PQstatus(pg_) == CONNECTION_BAD)) {
        perdida_ = true;
        if (transaccion_) {
            // The server dropped the transaction with the connection: what the action wrote is gone,
            // so the action fails whole until the caller ends it (said as the loss was).
            const QString dicha = perdidasDichas().value(direccion());
            fallar(SQLITE_CANTOPEN,
                   !dicha.isEmpty() ? dicha
                                    : QStringLiteral("Se perdió la conexión con el servidor de base de datos '%1' "
                                                     "durante la transacción: no se guardó nada de ella.")
                                          .arg(direccion()));
            return false;
        }
        if (!conectar()) return false;
        // The hold on the taxpayer went with the lost connections: taken again, or nothing is written
        // where another desk works now (the session stays lost, and says so at each call).
        if (const QString causa = reafirmarReservas(esquema_); !causa.isEmpty()) {
            fallar(SQLITE_BUSY, causa);
            return false;
        }
        perdida_ = false;
    } else if (reservasEnDuda(esquema_) && !conexionConAviso(pg_)) {
        // The server ended the hold's own connection, or it was not taken again, while this session's
        // stayed (idle between calls, it heard nothing from the server: one ended with the hold's fails
        // its statement and takes the way above at the next call): the same rule as above.
        if (const QString causa = reafirmarReservas(esquema_); !causa.isEmpty()) {
            fallar(SQLITE_BUSY, causa);
            return false;
        }
    }
    return true;
}

void Sesion::numeracionTras(const Traduccion& t, const Resultado& r) {
    // SQLite numbers a new row past the largest number in the table; the server's identity counts on by
    // itself, so a number written by hand would be handed out again.
    long long mayor = 0;
    bool alguno = false;
    for (int f = 0; f < PQntuples(r.r); ++f)
        if (!PQgetisnull(r.r, f, 0)) {
            const long long n = std::strtoll(PQgetvalue(r.r, f, 0), nullptr, 10);
            mayor = alguno ? std::max(mayor, n) : n;
            alguno = true;
        }
    if (!alguno) return;
    const QByteArray tabla = t.tablaNumerada.toUtf8(), columna = t.devuelve.toUtf8(),
                     numero = QByteArray::number(mayor);
    const char* valores[] = {tabla.constData(), columna.constData(), numero.constData()};
    PQclear(esperarParams(pg_,
                         "SELECT setval(s, $3::bigint) FROM pg_get_serial_sequence($1, $2) AS s "
                         "WHERE s IS NOT NULL AND $3::bigint > coalesce(pg_sequence_last_value(s), 0)",
                         3, nullptr, valores, nullptr, nullptr, 0));
}

bool Sesion::fijo(const char* sql) {
    recibirComienzo();
    if (comienzoPendiente_) {
        comienzoPendiente_ = false;
        if (!fijo(kComienzo)) return false;
    }
    enviada();
    PGresult* r = adelantadas_.empty() ? esperarExec(pg_, sql) : trasAdelantadas(sql);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok) fallo(r);
    PQclear(r);
    return ok;
}

bool Sesion::prepararAdelantada(Preparada& p) {
    if (p.adelantadaIntentada) return !p.adelantada.isEmpty();
    p.adelantadaIntentada = true;
    const QString texto = p.t.texto.trimmed();
    const auto empieza = [&](const char* palabra) { return texto.startsWith(QLatin1String(palabra), Qt::CaseInsensitive); };
    if (!(empieza("UPDATE ") || empieza("DELETE ") || empieza("INSERT ")) || texto.contains(u';')) return false;
    // The rows the write changed, counted in the statement itself: a count other than the caller's fails it
    // on the server, so that the transaction can never commit with it (the commit goes in the same flight).
    const QString filas = QStringLiteral("$%1::bigint").arg(p.t.parametros + 1);
    const QString oMas = QStringLiteral("$%1::boolean").arg(p.t.parametros + 2);
    const QByteArray sql =
        QStringLiteral("WITH qnf22_escrita AS (%1 RETURNING 1) "
                       "SELECT qnf22.raise(format('Una escritura de la transacción cambió %s filas donde se esperaban "
                       "%s%s: no se guardó nada de ella.', c.n, %2, CASE WHEN %3 THEN ' o más' ELSE '' END)) "
                       "FROM (SELECT count(*) AS n FROM qnf22_escrita) c "
                       "WHERE CASE WHEN %3 THEN c.n < %2 ELSE c.n <> %2 END")
            .arg(texto, filas, oMas)
            .toUtf8();
    const QByteArray nombre = p.nombre + "a";
    std::vector<unsigned> tipos = p.tipos;
    tipos.resize(size_t(p.t.parametros) + 2, 0);
    // Prepared under a savepoint, as any statement of a transaction: a refusal must not doom it (the
    // savepoint, the preparation and the release in one flight).
    Vuelo vuelo = prepararEnVuelo(nombre.constData(), sql.constData(), int(tipos.size()), tipos.data(), false);
    if (!vuelo.enviado) return false;
    const bool ok = PQresultStatus(vuelo.preparada) == PGRES_COMMAND_OK;
    if (vuelo.resguardo && !soltarPreparar(ok)) return false;
    if (ok) p.adelantada = nombre;
    return ok;
}

bool Sesion::soltarPreparar(bool preparada) {
    if (PQstatus(pg_) != CONNECTION_OK) return false;
    if (!preparada) PQclear(esperarExec(pg_, "ROLLBACK TO SAVEPOINT qnf22_preparar"));
    PQclear(esperarExec(pg_, "RELEASE SAVEPOINT qnf22_preparar"));
    return true;
}

Sesion::Vuelo::~Vuelo() {
    PQclear(consulta);
    PQclear(preparada);
    PQclear(descripcion);
}

// A statement prepared, and its values' types described, in one round trip where it took up to five:
// inside a transaction under a savepoint of its own (a refusal must not doom the transaction), the
// savepoint and its release sent in the same flight as the preparation, with the transaction's BEGIN
// when it waited for its first statement, and behind the writes sent ahead (whose answers are read
// first, as any wait reads them). Where the server refuses something after the savepoint, the rest of
// the flight is skipped and the savepoint stands (resguardo): the caller goes back to it as before.
// Where the BEGIN or the savepoint failed (a transaction already failed, a lost connection), that is
// said as a statement of its own says it, and nothing is taken as sent: the caller prepares as before.
Sesion::Vuelo Sesion::prepararEnVuelo(const char* nombre, const char* sql, int n, const unsigned* tipos, bool describir,
                                      const char* consulta, const char* valorConsulta) {
    Vuelo v;
    recibirComienzo();
    if (!pg_ || PQstatus(pg_) != CONNECTION_OK) return v;
    const bool trasOtras = !adelantadas_.empty();
    if (trasOtras)
        soltarLote();
    else if (!PQenterPipelineMode(pg_))
        return v;
    const bool comienzo = transaccion_ && comienzoPendiente_;
    const bool resguardo = transaccion_;
    if (comienzo) {
        comienzoPendiente_ = false;
        enviada();
        PQsendQueryParams(pg_, kComienzo, 0, nullptr, nullptr, nullptr, nullptr, 0);
    }
    if (resguardo) {
        enviada();
        PQsendQueryParams(pg_, "SAVEPOINT qnf22_preparar", 0, nullptr, nullptr, nullptr, nullptr, 0);
    }
    const char* valores[] = {valorConsulta};
    if (consulta) PQsendQueryParams(pg_, consulta, valorConsulta ? 1 : 0, nullptr, valores, nullptr, nullptr, 0);
    PQsendPrepare(pg_, nombre, sql, n, tipos);
    if (describir) PQsendDescribePrepared(pg_, nombre);
    if (resguardo) PQsendQueryParams(pg_, "RELEASE SAVEPOINT qnf22_preparar", 0, nullptr, nullptr, nullptr, nullptr, 0);
    // The savepoint a statement of the transaction runs under, kept prepared (see correr), in the same flight.
    const bool paso = resguardo && !pasoPreparado_;
    if (paso) {
        PQsendPrepare(pg_, "qnf22_paso", "SAVEPOINT qnf22_paso", 0, nullptr);
        PQsendPrepare(pg_, "qnf22_paso_fin", "RELEASE SAVEPOINT qnf22_paso", 0, nullptr);
    }
    PQpipelineSync(pg_);
    vuelta();
    if (trasOtras) leerAdelantadas();
    // Each command's first result, its others and the null that ends them dropped; the sync's point read
    // early (fewer answers than commands: what was not sent) ends the reading.
    PGresult* r[8] = {};
    const int cuantos =
        int(comienzo) + int(resguardo) + int(consulta != nullptr) + 1 + int(describir) + int(resguardo) + 2 * int(paso);
    for (int i = 0; i < cuantos && !sincroniaLeida_ && PQstatus(pg_) != CONNECTION_BAD; ++i) {
        r[i] = PQgetResult(pg_);
        if (r[i] && PQresultStatus(r[i]) == PGRES_PIPELINE_SYNC) {
            PQclear(r[i]);
            r[i] = nullptr;
            sincroniaLeida_ = true;
            break;
        }
        if (r[i])
            for (PGresult* mas; (mas = PQgetResult(pg_)) != nullptr;) PQclear(mas);
    }
    hastaSincronia();
    if (PQstatus(pg_) != CONNECTION_BAD) PQexitPipelineMode(pg_);
    const auto bien = [](PGresult* x) {
        return x && (PQresultStatus(x) == PGRES_COMMAND_OK || PQresultStatus(x) == PGRES_TUPLES_OK);
    };
    int k = 0;
    bool ok = true;
    for (int i = 0; i < int(comienzo) + int(resguardo) && ok; ++i, ++k)
        if (!bien(r[k])) {
            fallo(r[k]);
            ok = false;
        }
    if (ok) {
        v.enviado = true;
        if (consulta) v.consulta = std::exchange(r[k++], nullptr);
        v.preparada = std::exchange(r[k++], nullptr);
        if (describir) v.descripcion = std::exchange(r[k++], nullptr);
        // Skipped after a refusal (the transaction failed from there): the savepoint stands.
        v.resguardo = resguardo && !bien(r[k]);
        k += int(resguardo);
        pasoPreparado_ = pasoPreparado_ || (paso && bien(r[k]) && bien(r[k + 1]));
        // One prepared without the other (never seen) is let go, and both are prepared again when used.
        if (paso && !pasoPreparado_ && (bien(r[k]) || bien(r[k + 1])) && PQstatus(pg_) == CONNECTION_OK)
            PQclear(esperarExec(pg_, bien(r[k]) ? "DEALLOCATE qnf22_paso" : "DEALLOCATE qnf22_paso_fin"));
    }
    for (PGresult* x : r) PQclear(x);
    return v;
}

bool Sesion::adelantar(Preparada& p, const Valores& valores, long long filas, bool oMas) {
    if (!enviarAdelantada(p, valores, filas, oMas)) return false;
    adelantadas_.push_back({corrida_, {}});
    std::lock_guard<std::mutex> l(gAdelantadasMutex);
    conAdelantadas()[pg_] = this;
    return true;
}

bool Sesion::enviarAdelantada(const Preparada& p, const Valores& valores, long long filas, bool oMas) {
    enviada();
    Valores v = valores;
    v.textos.push_back(QByteArray::number(filas));
    v.textos.push_back(oMas ? "t" : "f");
    v.largos.push_back(int(v.textos[v.textos.size() - 2].size()));
    v.largos.push_back(1);
    v.formatos.push_back(0);
    v.formatos.push_back(0);
    v.punteros.clear();
    for (size_t i = 0; i < valores.punteros.size(); ++i) v.punteros.push_back(valores.punteros[i] ? v.textos[i].constData() : nullptr);
    v.punteros.push_back(v.textos[v.textos.size() - 2].constData());
    v.punteros.push_back(v.textos.back().constData());
    // Sent now (the server works on it while the program goes on); its answer waits for the next sync.
    const bool enviado = PQsendQueryPrepared(pg_, p.adelantada.constData(), int(v.punteros.size()), v.punteros.data(),
                                             v.largos.data(), v.formatos.data(), 0) &&
                         PQflush(pg_) == 0;
    if (!enviado) {
        falloEnvio();
        return false;
    }
    return true;
}

namespace {
// The server's name of a value's type, for a lot's arrays (null: a type a lot does not carry).
const char* tipoDeArreglo(unsigned oid) {
    switch (oid) {
        case 16: return "boolean";
        case 20: return "bigint";
        case 21: return "smallint";
        case 23: return "integer";
        case 25: return "text";
        case 700: return "real";
        case 701: return "double precision";
        case 1043: return "varchar";
        case 1700: return "numeric";
        default: return nullptr;
    }
}

// One more element of an array literal (null: SQL's Null), each value quoted: its text reaches the type's
// own reading as a value given alone does.
void agregarElemento(QByteArray& arreglo, const char* valor) {
    arreglo += arreglo.isEmpty() ? '{' : ',';
    if (!valor) {
        arreglo += "NULL";
        return;
    }
    arreglo += '"';
    for (const char* c = valor; *c; ++c) {
        if (*c == '"' || *c == '\\') arreglo += '\\';
        arreglo += *c;
    }
    arreglo += '"';
}

// A name of the statement's text as the server takes it: a quoted one as written, another in small letters.
QString nombreEnServidor(const QString& n) {
    return n.startsWith(u'"') ? n.mid(1, n.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")) : n.toLower();
}
}  // namespace

bool Sesion::prepararLote(Preparada& p) {
    if (p.loteIntentado) return !p.lote.isEmpty();
    p.loteIntentado = true;
    // Only an update that sets columns to values and finds its rows by other columns equal to values: run
    // one after the other, each run leaves its values in the rows its keys find (the last run wins a row
    // two runs find) and finds the rows it would have found alone, which the lot does in one statement.
    // Anything else (a column computed from the row, a condition of another kind, a subquery) stays a
    // statement a run.
    static const QString kNombre = QStringLiteral(R"((?:[A-Za-z_][A-Za-z0-9_]*|"(?:[^"]|"")+"))");
    static const QRegularExpression kForma(
        QStringLiteral(R"(^\s*UPDATE\s+(%1)\s+SET\s+(.+?)\s+WHERE\s+(.+?)\s*$)").arg(kNombre),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression kIgual(QStringLiteral(R"(^\s*(%1)\s*=\s*\$([0-9]+)\s*$)").arg(kNombre));
    static const QRegularExpression kY(QStringLiteral(R"(\s+AND\s+)"), QRegularExpression::CaseInsensitiveOption);
    const int n = p.t.parametros;
    if (n < 2 || p.nombre.isEmpty() || p.t.planPorValores || p.servidor.size() != size_t(n) || p.t.escribe.size() != 1)
        return false;
    for (int i = 0; i < n; ++i)
        if (p.tipos[size_t(i)] == kBytea || !tipoDeArreglo(p.servidor[size_t(i)])) return false;
    const QRegularExpressionMatch m = kForma.match(p.t.texto);
    if (!m.hasMatch()) return false;
    const QString tabla = m.captured(1);
    struct Par {
        QString columna;
        int valor;
    };
    std::vector<Par> pone, busca;
    std::vector<char> usado(size_t(n), 0);
    const auto leer = [&](const QStringList& partes, std::vector<Par>& destino) {
        for (const QString& parte : partes) {
            const QRegularExpressionMatch e = kIgual.match(parte);
            if (!e.hasMatch()) return false;
            const int k = e.captured(2).toInt();
            if (k < 1 || k > n || usado[size_t(k - 1)]) return false;
            usado[size_t(k - 1)] = 1;
            destino.push_back({e.captured(1), k});
        }
        return true;
    };
    if (!leer(m.captured(2).split(u','), pone) || !leer(m.captured(3).split(kY), busca)) return false;
    if (std::count(usado.begin(), usado.end(), 1) != n) return false;
    // A column set is never one the rows are found by (each run then finds what it found alone), nor set twice.
    QStringList puestas;
    for (const Par& a : pone) {
        const QString c = nombreEnServidor(a.columna);
        if (puestas.contains(c)) return false;
        for (const Par& b : busca)
            if (nombreEnServidor(b.columna) == c) return false;
        puestas << c;
    }
    QStringList tipos, columnas, pares, asignaciones;
    for (int i = 0; i < n; ++i) {
        tipos << QStringLiteral("$%1::%2[]").arg(i + 1).arg(QLatin1String(tipoDeArreglo(p.servidor[size_t(i)])));
        columnas << QStringLiteral("c%1").arg(i + 1);
    }
    for (const Par& b : busca) pares << QStringLiteral("t.%1 = l.c%2").arg(b.columna).arg(b.valor);
    for (const Par& a : pone) asignaciones << QStringLiteral("%1 = l.c%2").arg(a.columna).arg(a.valor);
    // The rows each run finds, read once, run by run through the keys' index as the run alone would (a join
    // the server plans for itself walks the whole table, comparing each key in its collation), and each
    // row found reached by its place; each row written with the values of the last run that finds it;
    // each run's rows counted as a write sent ahead counts its own (see prepararAdelantada), a count other
    // than its caller's failing the statement, and with it the transaction. A row another transaction
    // changed after the transaction's snapshot is not passed by: at repeatable read the update fails.
    const QByteArray sql =
        QStringLiteral(
            "WITH qnf22_l AS (SELECT * FROM unnest(%1, $%2::bigint[], $%3::boolean[]) WITH ORDINALITY "
            "AS l(%4, qnf22_filas, qnf22_omas, qnf22_n)), "
            "qnf22_j AS (SELECT x.qnf22_fila, l.* FROM qnf22_l l "
            "CROSS JOIN LATERAL (SELECT t.ctid AS qnf22_fila FROM %5 t WHERE %6 OFFSET 0) x), "
            "qnf22_u AS (SELECT DISTINCT ON (qnf22_fila) * FROM qnf22_j ORDER BY qnf22_fila, qnf22_n DESC), "
            "qnf22_e AS (UPDATE %5 t SET %7 FROM qnf22_u l "
            "WHERE t.ctid = l.qnf22_fila AND t.ctid = ANY (ARRAY(SELECT qnf22_fila FROM qnf22_u)) RETURNING 1) "
            "SELECT qnf22.raise(format('Una escritura de la transacción cambió %s filas donde se esperaban "
            "%s%s: no se guardó nada de ella.', coalesce(c.k, 0), l.qnf22_filas, "
            "CASE WHEN l.qnf22_omas THEN ' o más' ELSE '' END)) "
            "FROM qnf22_l l LEFT JOIN (SELECT qnf22_n, count(*) AS k FROM qnf22_j GROUP BY qnf22_n) c "
            "ON c.qnf22_n = l.qnf22_n "
            "WHERE CASE WHEN l.qnf22_omas THEN coalesce(c.k, 0) < l.qnf22_filas "
            "ELSE coalesce(c.k, 0) <> l.qnf22_filas END")
            .arg(tipos.join(u", "))
            .arg(n + 1)
            .arg(n + 2)
            .arg(columnas.join(u", "), tabla, pares.join(QStringLiteral(" AND ")), asignaciones.join(u", "))
            .toUtf8();
    const QByteArray nombre = p.nombre + "l";
    // Prepared under a savepoint, as any statement of a transaction: a refusal must not doom it. A table whose
    // own triggers run at an update (other than its mark's, which counts once a transaction) would see one
    // statement where it saw one a run, and a row two runs find written once: no lot for it. The savepoint,
    // that question, the preparation and the release go in one flight; a lot statement prepared for a table
    // the question turned down is let go at once.
    const QByteArray t = tabla.toUtf8();
    Vuelo vuelo = prepararEnVuelo(nombre.constData(), sql.constData(), 0, nullptr, false,
                                  "SELECT c IS NOT NULL AND NOT EXISTS (SELECT FROM pg_trigger g WHERE g.tgrelid = c "
                                  "AND NOT g.tgisinternal AND g.tgname <> 'qnf22_marca' AND g.tgtype & 16 <> 0) "
                                  "FROM to_regclass($1) c",
                                  t.constData());
    if (!vuelo.enviado) return false;
    const PGresult* d = vuelo.consulta;
    const bool apta =
        PQresultStatus(d) == PGRES_TUPLES_OK && PQntuples(d) == 1 && std::strcmp(PQgetvalue(d, 0, 0), "t") == 0;
    const bool preparada = PQresultStatus(vuelo.preparada) == PGRES_COMMAND_OK;
    if (vuelo.resguardo && !soltarPreparar(apta && preparada)) return false;
    if (preparada && !apta) PQclear(esperarExec(pg_, ("DEALLOCATE " + nombre).constData()));
    const bool ok = apta && preparada;
    if (ok) p.lote = nombre;
    return ok;
}

// The runs a lot takes at most: its arrays stay small beside what a socket holds.
constexpr int kCorridasLote = 1000;
// The runs of a series that go each alone, at once, before the rest wait for one lot. A pass stores a few
// codes, steps apart: sent as they come, the server writes each while the desk computes the next steps,
// where a lot would wait for the commit and have the server run it then, while the desk waits (for a
// few runs the lot's one statement also costs the server more than the runs alone: its arrays taken
// apart, its rows sorted and counted). A loop that stores hundreds of codes still sends them as lots.
constexpr int kCorridasSueltas = 4;

bool Sesion::juntarEnLote(Preparada& p, const Valores& v, long long filas, bool oMas) {
    if (lote_ && lote_->corridas > 0 && lote_->p.get() != &p && !soltarLote()) return false;
    if (!lote_) lote_ = std::make_unique<Lote>();
    Lote& l = *lote_;
    if (l.serie != &p) {
        l.serie = &p;
        l.sueltas = 0;
    }
    if (l.corridas == 0 && l.sueltas < kCorridasSueltas) {
        ++l.sueltas;
        return adelantar(p, v, filas, oMas);
    }
    if (l.corridas == 0) {
        l.p = corrida_;
        l.arreglos.assign(v.punteros.size() + 2, QByteArray());
        l.primera = v;
        l.filas = filas;
        l.oMas = oMas;
        // The lot stands as one write sent ahead: every call that sends or waits sees it (and sends it first).
        adelantadas_.push_back({corrida_, {}});
        std::lock_guard<std::mutex> g(gAdelantadasMutex);
        conAdelantadas()[pg_] = this;
    }
    for (size_t i = 0; i < v.punteros.size(); ++i) agregarElemento(l.arreglos[i], v.punteros[i]);
    agregarElemento(l.arreglos[v.punteros.size()], QByteArray::number(filas).constData());
    agregarElemento(l.arreglos[v.punteros.size() + 1], oMas ? "t" : "f");
    if (++l.corridas >= kCorridasLote) {
        // A full lot goes; the series goes on (its next runs gather into the next lot).
        const Preparada* const serie = l.serie;
        const int sueltas = l.sueltas;
        const bool ido = soltarLote();
        l.serie = serie;
        l.sueltas = sueltas;
        return ido;
    }
    return true;
}

bool Sesion::soltarLote() {
    // Whatever else is sent or waited for ends the series of runs that follow each other.
    if (lote_) lote_->serie = nullptr;
    if (!lote_ || lote_->corridas == 0) return true;
    Lote& l = *lote_;
    const int corridas = l.corridas;
    l.corridas = 0;
    const std::shared_ptr<const Preparada> p = std::move(l.p);
    bool enviado;
    if (corridas == 1) {
        enviado = enviarAdelantada(*p, l.primera, l.filas, l.oMas);
    } else {
        enviada();
        std::vector<const char*> punteros;
        for (QByteArray& a : l.arreglos) {
            a += '}';
            punteros.push_back(a.constData());
        }
        // The lot's plan is the same whatever its arrays hold (each run's rows found through the keys' index),
        // but the server plans a prepared statement anew for the values of each run until its general plan
        // looks no dearer than those, which for the lot's arrays it never does: that planning took as long
        // as the lot's own work (0,2 ms a pass at a few runs, 0,3 ms on a large return). The general plan is
        // asked for around the lot alone and the session's setting put back right after it (a rollback puts
        // it back too, were the lot to fail): no other statement is planned otherwise than before.
        const bool puesto = PQsendQueryParams(pg_, kPlanGeneral, 0, nullptr, nullptr, nullptr, nullptr, 0);
        const bool loteIdo = puesto && PQsendQueryPrepared(pg_, p->lote.constData(), int(punteros.size()),
                                                           punteros.data(), nullptr, nullptr, 0);
        const bool devuelto = loteIdo && PQsendQueryParams(pg_, kPlanComoEra, 0, nullptr, nullptr, nullptr, nullptr, 0);
        // Each statement that went has its answer read in its turn: the setting's, then the lot's (noted by
        // juntarEnLote at its first run, the last noted since), then the setting put back.
        if (!adelantadas_.empty()) {
            if (!loteIdo) adelantadas_.pop_back();
            if (puesto) adelantadas_.insert(adelantadas_.end() - (loteIdo ? 1 : 0), {nullptr, QByteArray(kPlanGeneral)});
            if (devuelto) adelantadas_.push_back({nullptr, QByteArray(kPlanComoEra)});
        }
        enviado = devuelto && PQflush(pg_) == 0;
        if (!enviado) falloEnvio();
        l.arreglos.clear();
        l.primera = {};
        return enviado;
    }
    l.arreglos.clear();
    l.primera = {};
    // Not sent: no answer is coming for it (the transaction fails at its next wait).
    if (!enviado && !adelantadas_.empty()) adelantadas_.pop_back();
    return enviado;
}

bool Sesion::adelantarFijo(const char* sql) {
    soltarLote();
    if (!transaccion_ || comienzoPendiente_ || comienzoEnCamino_ || !pg_ || PQstatus(pg_) != CONNECTION_OK ||
        adelantadas_.size() >= kAdelantadas || !PQenterPipelineMode(pg_))
        return fijo(sql);
    enviada();
    if (!PQsendQueryParams(pg_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0) || PQflush(pg_) != 0) {
        if (PQstatus(pg_) == CONNECTION_BAD) {
            falloConexion();
        } else {
            condenar(SQLITE_ERROR, mensaje(PQerrorMessage(pg_)));
            fallar(numeroAdelantada_, causaAdelantada_);
        }
        if (adelantadas_.empty()) PQexitPipelineMode(pg_);
        return false;
    }
    adelantadas_.push_back({nullptr, QByteArray(sql)});
    std::lock_guard<std::mutex> l(gAdelantadasMutex);
    conAdelantadas()[pg_] = this;
    return true;
}

void Sesion::condenar(int numero, const QString& causa) {
    if (numeroAdelantada_ != 0) return;
    numeroAdelantada_ = numero != 0 ? numero : SQLITE_ERROR;
    causaAdelantada_ = causa.isEmpty() ? QStringLiteral("El servidor deshizo la transacción.") : causa;
}

void Sesion::leerAdelantadas() {
    std::vector<Adelantada> enviadas;
    enviadas.swap(adelantadas_);
    {
        std::lock_guard<std::mutex> l(gAdelantadasMutex);
        conAdelantadas().erase(pg_);
    }
    const QHash<QString, QString>* deletreo = deletreo_;
    for (const Adelantada& a : enviadas) {
        if (PQstatus(pg_) == CONNECTION_BAD) break;
        if (a.tienda) {
            tomarTienda();
            continue;
        }
        PGresult* r = PQgetResult(pg_);
        if (!r) continue;
        const ExecStatusType e = PQresultStatus(r);
        if (e == PGRES_PIPELINE_SYNC) {
            // Fewer answers than writes: what was not sent fails the transaction.
            PQclear(r);
            sincroniaLeida_ = true;
            condenar(SQLITE_ERROR, QString());
            break;
        }
        // The server counted the rows itself (see prepararAdelantada): an answer is a success.
        if (e != PGRES_COMMAND_OK && e != PGRES_TUPLES_OK) {
            deletreo_ = a.p ? &a.p->t.nombres : nullptr;
            fallo(r);
            deletreo_ = deletreo;
            const bool primera = numeroAdelantada_ == 0;
            condenar(numero_, descripcion_);
            if (a.aval && primera && e == PGRES_FATAL_ERROR) {
                // Another session's marks had moved (or could not be checked here, which is not tried
                // again): the transaction ran on what that session kept, and is done again after looks.
                const char* estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
                if (!estado || std::strcmp(estado, "P0001") != 0) sinAval_ = true;
                confianzaRota_ = true;
                miradaSana_ = false;
            }
            // After a store sent ahead that failed, the marks read otherwise because it was not written: its
            // failure is the transaction's, not another desk's commit.
            if (a.asercion && e == PGRES_FATAL_ERROR && !tiendaCondeno_) {
                // Marks the transaction trusted had moved: what it read from what was kept may be stale.
                // The next transaction takes a real look; a check that failed otherwise is not tried again.
                confianzaRota_ = true;
                miradaSana_ = false;
                const char* estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
                if (!estado || std::strcmp(estado, "P0001") != 0) sinAsercion_ = true;
            }
        }
        PQclear(r);
        // The null that ends the statement's answers.
        while ((r = PQgetResult(pg_)) != nullptr) PQclear(r);
    }
    if (PQstatus(pg_) == CONNECTION_BAD) {
        falloConexion();
        condenar(numero_, descripcion_);
        // A store sent ahead whose answer never came: not known to be stored.
        if (tienda_.enCamino) {
            tienda_.enCamino = false;
            tienda_.insertar = false;
            miradaSana_ = false;
            if (!transaccion_) {
                tienda_.numero = numero_;
                tienda_.causa = descripcion_;
            }
        }
    }
}

void Sesion::hastaSincronia() {
    if (sincroniaLeida_) {
        sincroniaLeida_ = false;
        return;
    }
    // Two nulls in a row: nothing more is coming (a message that could not be sent).
    for (int nulos = 0; nulos < 2 && PQstatus(pg_) != CONNECTION_BAD;) {
        PGresult* r = PQgetResult(pg_);
        nulos = r ? 0 : nulos + 1;
        const bool sincronia = r && PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (sincronia) return;
    }
}

PGresult* Sesion::trasAdelantadas(const char* sql) {
    soltarLote();
    PQsendQueryParams(pg_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQpipelineSync(pg_);
    vuelta();
    leerAdelantadas();
    PGresult* r = nullptr;
    if (!sincroniaLeida_ && PQstatus(pg_) != CONNECTION_BAD) {
        r = PQgetResult(pg_);
        if (r && PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            r = nullptr;
            sincroniaLeida_ = true;
        } else if (r) {
            for (PGresult* mas; (mas = PQgetResult(pg_)) != nullptr;) PQclear(mas);
        }
    }
    hastaSincronia();
    PQexitPipelineMode(pg_);
    return r;
}

bool Sesion::recogerAdelantadas() {
    soltarLote();
    if (!adelantadas_.empty() && pg_) {
        // A store sent ahead alone went with its own sync.
        const bool soloTienda = adelantadas_.size() == 1 && adelantadas_.front().tienda;
        if (!soloTienda) PQpipelineSync(pg_);
        vuelta();
        leerAdelantadas();
        if (!soloTienda) hastaSincronia();
        PQexitPipelineMode(pg_);
    }
    if (transaccion_ && numeroAdelantada_ != 0) {
        fallar(numeroAdelantada_, causaAdelantada_);
        return false;
    }
    return true;
}

void Sesion::olvidarPreparadas() {
    preparadas_.clear();
    pasoPreparado_ = false;
    tablasPreparada_ = false;
    sirvePreparada_ = false;
    asercionPreparada_ = false;
    avalPreparado_ = false;
    asercionAvalPreparada_ = false;
}

void Sesion::olvidarAdelantadas() {
    lote_.reset();
    adelantadas_.clear();
    numeroAdelantada_ = 0;
    causaAdelantada_.clear();
    sincroniaLeida_ = false;
    std::lock_guard<std::mutex> l(gAdelantadasMutex);
    conAdelantadas().erase(pg_);
}

bool Sesion::terminarCondenada() {
    const int numero = numeroAdelantada_;
    const QString causa = causaAdelantada_;
    recogerAdelantadas();
    soltarAval(false);
    transaccion_ = false;
    nuevaEpoca();
    olvidarPropias();
    esquemaDeshecho();
    if (pg_ && PQstatus(pg_) == CONNECTION_OK && PQtransactionStatus(pg_) != PQTRANS_IDLE)
        PQclear(esperarExec(pg_, "ROLLBACK"));
    olvidarAdelantadas();
    fallar(numero, causa);
    return false;
}

const std::vector<Sesion::ColumnaServidor>& Sesion::columnasServidor(const QString& tabla) {
    const QString clave = tabla.toLower();
    auto it = columnas_.find(clave);
    if (it != columnas_.end()) return *it;
    if (leerEntero_) {
        leerCatalogoEntero();
        it = columnas_.find(clave);
        if (it != columnas_.end()) return *it;
    }
    std::vector<ColumnaServidor> cols;
    const QByteArray t = clave.toUtf8();
    const char* valores[] = {t.constData()};
    PGresult* r = esperarParams(
        pg_,
        "SELECT attname, format_type(atttypid, atttypmod), attidentity <> '', attrelid FROM pg_attribute "
        "WHERE attrelid = to_regclass(quote_ident($1)) AND attnum > 0 AND NOT attisdropped ORDER BY attnum",
        1, nullptr, valores, nullptr, nullptr, 0);
    const bool leida = PQresultStatus(r) == PGRES_TUPLES_OK;
    if (leida)
        for (int i = 0; i < PQntuples(r); ++i) {
            cols.push_back({QString::fromUtf8(PQgetvalue(r, i, 0)), QString::fromUtf8(PQgetvalue(r, i, 1)),
                            PQgetvalue(r, i, 2)[0] == 't'});
            oids_.insert(clave, unsigned(std::strtoul(PQgetvalue(r, i, 3), nullptr, 10)));
        }
    PQclear(r);
    // A question that failed (a transaction the server aborted, a lost connection) is no answer: a table
    // kept as having no columns would stay so for every later statement.
    if (!leida) {
        static const std::vector<ColumnaServidor> ninguna;
        return ninguna;
    }
    return *columnas_.insert(clave, cols);
}

Catalogo Sesion::catalogo() {
    Catalogo c;
    c.columnas = [this](const QString& tabla) {
        QStringList out;
        for (const ColumnaServidor& col : columnasServidor(tabla)) out << col.nombre;
        return out;
    };
    c.identidad = [this](const QString& tabla) {
        for (const ColumnaServidor& col : columnasServidor(tabla))
            if (col.identidad) return col.nombre;
        return QString();
    };
    c.claveUnica = [this](const QString& tabla) {
        const auto it = claves_.constFind(tabla);
        if (it != claves_.cend()) return *it;
        QStringList out;
        const QByteArray t = tabla.toUtf8();
        const char* valores[] = {t.constData()};
        PGresult* r = esperarParams(
            pg_,
            "SELECT (SELECT string_agg(a.attname, ',' ORDER BY k.n) FROM unnest(i.indkey) WITH ORDINALITY AS k(att, n) "
            "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.att) FROM pg_index i "
            "WHERE i.indrelid = to_regclass(quote_ident($1)) AND (i.indisprimary OR i.indisunique) "
            // The rows' own numbers (rowid) are the key only of a table that has no other.
            "ORDER BY i.indisprimary DESC, EXISTS (SELECT FROM pg_attribute a WHERE a.attrelid = i.indrelid "
            "AND a.attnum = i.indkey[0] AND a.attname = 'rowid' AND a.attidentity <> '' AND i.indnatts = 1), "
            "i.indexrelid LIMIT 1",
            1, nullptr, valores, nullptr, nullptr, 0);
        const bool leida = PQresultStatus(r) == PGRES_TUPLES_OK;
        if (leida && PQntuples(r) == 1)
            out = QString::fromUtf8(PQgetvalue(r, 0, 0)).split(u',', Qt::SkipEmptyParts);
        PQclear(r);
        if (leida) claves_.insert(tabla, out);
        return out;
    };
    c.tablaDeDisparador = [this](const QString& disparador) {
        const QByteArray t = disparador.toUtf8();
        const char* valores[] = {t.constData()};
        PGresult* r = esperarParams(pg_,
                                   "SELECT c.relname FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid "
                                   "WHERE g.tgname = $1 AND c.relnamespace = to_regnamespace(current_schema())",
                                   1, nullptr, valores, nullptr, nullptr, 0);
        QString out;
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0) out = QString::fromUtf8(PQgetvalue(r, 0, 0));
        PQclear(r);
        return out;
    };
    c.esquemaDeAlias = [this](const QString& alias) { return alias_.value(alias); };
    return c;
}

// Whether `sql` is a look's statement. A look names the installation's functions and the stamps table,
// whose name it is given or finds in miradaBreve's text, and nothing the schema's catalogue spells: its
// translation stands across changes of the schema, and the server plans it again itself when a table it
// reads changes. So it stays prepared under its name, where another statement is made again under a new one.
bool Sesion::esMirada(const QString& sql) const {
    return sql == QLatin1String(kVistazo) || sql == QLatin1String(kMiradaSinMarcas) || sql == miradaBreve();
}

Sesion::Preparada* Sesion::preparar(const QString& sql, const QVariantList& valores) {
    recibirComienzo();
    const unsigned generacion = dbimpl::schemaGeneration.load();
    if (generacion != generacion_) {
        generacion_ = generacion;
        olvidarCatalogo();
    }
    auto it = preparadas_.find(sql);
    if (it != preparadas_.end() && (*it)->generacion != generacion && !(*it)->nombre.isEmpty() && esMirada(sql))
        (*it)->generacion = generacion;
    if (it != preparadas_.end() && (*it)->generacion == generacion) {
        (*it)->uso = usoAhora();
        return it->get();
    }
    // Made again below under a new name: the one of the earlier schema stays on the server until it goes
    // with the least used ones.
    if (it != preparadas_.end()) {
        const std::shared_ptr<Preparada> vieja = *it;
        preparadas_.erase(it);
        vieja->uso = 0;
        if (!vieja->nombre.isEmpty()) preparadas_.insert(claveApartada(vieja->nombre), vieja);
    }
    // A statement the server refused for the schema as a look found it is refused again at once while a
    // look that stands now finds the same schema: asking costs a savepoint and a round trip or more each
    // time (a check the program makes at each pass). A look stands through its transaction (the schema
    // it read is the transaction's, as a file's is under its read lock), outside one only for the marks
    // asked with it.
    const bool miradaVigente = transaccion_ ? miradaHecha_ : miradaReciente();
    if (const auto no = rechazadas_.constFind(sql); no != rechazadas_.cend() && no->generacion == generacion &&
                                                     miradaVigente && !resumen_.isEmpty() && no->resumen == resumen_) {
        fallar(no->numero, no->descripcion);
        return nullptr;
    }
    auto p = std::make_shared<Preparada>();
    p->generacion = generacion;
    SchemaLookup lookup;
    lookup.kind = [this](const QString& esquema, const QString& tabla, const QString& columna) {
        const QString t = esquema.isEmpty() || esquema.compare(u"main", Qt::CaseInsensitive) == 0
                              ? tabla
                              : alias_.value(esquema.toLower(), esquema) + u'.' + tabla;
        for (const ColumnaServidor& c : columnasServidor(t))
            if (c.nombre.compare(columna, Qt::CaseInsensitive) == 0) {
                if (c.tipo == u"bigint" || c.tipo == u"integer" || c.tipo == u"smallint" ||
                    c.tipo == u"double precision" || c.tipo == u"real" || c.tipo.startsWith(u"numeric"))
                    return ColumnKind::Numeric;
                if (c.tipo == u"text" || c.tipo.startsWith(u"character")) return ColumnKind::Text;
                return ColumnKind::Other;
            }
        return ColumnKind::Unknown;
    };
    lookup.columns = [this](const QString&, const QString& tabla) {
        QStringList out;
        for (const ColumnaServidor& c : columnasServidor(tabla)) out << c.nombre;
        return out;
    };
    p->info = analyzeStatement(sql, lookup);
    if (!p->info.refusal.isEmpty()) {
        fallar(SQLITE_ERROR, p->info.refusal);
        return nullptr;
    }
    p->t = traducir(p->info.text, catalogo());
    if (p->t.lee.isEmpty() && p->t.lectura) {
        p->sinTablas = true;
        for (const sqlstmt_detail::Token& k : sqlstmt_detail::tokenize(p->info.text))
            if (k.kind == sqlstmt_detail::Token::Word && k.text.compare(u"FROM", Qt::CaseInsensitive) == 0)
                p->sinTablas = false;
    }
    if (!p->t.error.isEmpty()) {
        fallar(SQLITE_ERROR, p->t.error);
        return nullptr;
    }
    if (p->info.changesSchema || p->t.cambiaEsquema) ++dbimpl::schemaGeneration;
    deletreo_ = &p->t.nombres;
    const auto olvidar = qScopeGuard([this] { deletreo_ = nullptr; });
    if (!p->t.nada && !p->t.script && p->t.control == Traduccion::Ninguno) {
        p->nombre = "q" + QByteArray::number(++siguiente_);
        p->texto = p->t.texto.toUtf8();
        const QByteArray& texto = p->texto;
        // The server tells each value's type by where it stands; a blob is given as one.
        p->tipos.assign(size_t(p->t.parametros), 0);
        for (int i = 0; i < valores.size() && i < p->t.parametros; ++i)
            if (valores[i].typeId() == QMetaType::QByteArray) p->tipos[size_t(i)] = kBytea;
        // Inside a transaction a statement the server refuses must not doom it: prepared under a savepoint.
        // The savepoint, the preparation, the description of its values and the savepoint's release go in
        // one flight; what follows a refusal goes as before, a round trip each.
        Vuelo vuelo = prepararEnVuelo(p->nombre.constData(), texto.constData(), p->t.parametros, p->tipos.data(), true);
        const bool resguardo = vuelo.enviado ? vuelo.resguardo : transaccion_ && fijo("SAVEPOINT qnf22_preparar");
        PGresult* r = vuelo.enviado ? std::exchange(vuelo.preparada, nullptr)
                                    : esperarPreparar(pg_, p->nombre.constData(), texto.constData(), p->t.parametros,
                                                      p->tipos.data());
        const bool descrita = PQresultStatus(r) == PGRES_COMMAND_OK && vuelo.descripcion;
        if (resguardo && PQresultStatus(r) != PGRES_COMMAND_OK && PQstatus(pg_) == CONNECTION_OK)
            PQclear(esperarExec(pg_, "ROLLBACK TO SAVEPOINT qnf22_preparar"));
        if (PQresultStatus(r) != PGRES_COMMAND_OK && !perdida_ && PQstatus(pg_) == CONNECTION_OK) {
            const char* estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            // A value of a function that takes any type ("typeof(?)") does not tell it either.
            const char* primero = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
            const bool polimorfico = estado && std::strcmp(estado, "42804") == 0 && primero &&
                                     std::strstr(primero, "polymorphic") != nullptr;
            if (estado && (std::strcmp(estado, "42P18") == 0 || polimorfico)) {
                // A value whose place does not tell its type ("SELECT ?"): the type of the value given.
                PQclear(r);
                for (int i = 0; i < valores.size() && i < p->t.parametros; ++i) {
                    const int tipo = valores[i].typeId();
                    p->tipos[size_t(i)] = tipo == QMetaType::QByteArray ? kBytea
                                          : tipo == QMetaType::Double   ? 701
                                          : tipo == QMetaType::Int || tipo == QMetaType::LongLong ||
                                                  tipo == QMetaType::Bool
                                              ? 20
                                              : 25;
                }
                r = esperarPreparar(pg_, p->nombre.constData(), texto.constData(), p->t.parametros, p->tipos.data());
            }
        }
        if (resguardo && PQstatus(pg_) == CONNECTION_OK) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK) PQclear(esperarExec(pg_, "ROLLBACK TO SAVEPOINT qnf22_preparar"));
            PQclear(esperarExec(pg_, "RELEASE SAVEPOINT qnf22_preparar"));
        }
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            fallo(r);
            // Only what the statement's text itself earns (class 42: its names, its types), never a
            // wait, a lock or a lost connection.
            const char* estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            if (estado && std::strncmp(estado, "42", 2) == 0 && !perdida_ && PQstatus(pg_) == CONNECTION_OK &&
                miradaVigente && !resumen_.isEmpty())
                rechazadas_.insert(sql, {generacion, resumen_, numero_, descripcion_});
            PQclear(r);
            return nullptr;
        }
        PQclear(r);
        // The type the server gave each value by its place.
        PGresult* d = descrita ? std::exchange(vuelo.descripcion, nullptr) : esperarDescripcion(pg_, p->nombre.constData());
        if (PQresultStatus(d) == PGRES_COMMAND_OK)
            for (int i = 0; i < PQnparams(d); ++i) p->servidor.push_back(PQparamtype(d, i));
        PQclear(d);
    }
    // Too many kept: outside a transaction the least used go, each by its name, in one round trip, and the
    // rest stay prepared with the plans the server made for them (the look's above all, the first
    // statement of every read: planned anew for its first five runs of a session, half a millisecond
    // each). Within a transaction a name the server no longer knows would fail it: the least used go at
    // its end, unless it keeps preparing statements far past the bound, when all go at once.
    const auto soltarMenosUsadas = [this] {
        std::vector<std::pair<quint64, QString>> usos;
        usos.reserve(size_t(preparadas_.size()));
        const QString mirada = miradaBreve();
        for (auto i = preparadas_.cbegin(); i != preparadas_.cend(); ++i)
            if (i.key() != mirada) usos.emplace_back((*i)->uso, i.key());
        const size_t van = std::min(usos.size(), size_t(preparadas_.size() - kPreparadasQuedan));
        std::nth_element(usos.begin(), usos.begin() + std::ptrdiff_t(van), usos.end());
        QByteArray sql;
        for (size_t k = 0; k < van; ++k) {
            const Preparada& q = *preparadas_.value(usos[k].second);
            for (const QByteArray* nombre : {&q.nombre, &q.adelantada, &q.lote})
                if (!nombre->isEmpty()) sql += "DEALLOCATE " + *nombre + ";";
        }
        if (!sql.isEmpty()) {
            PGresult* r = esperarExec(pg_, sql.constData());
            const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
            // A name the server did not know: which of them went is not known, so all go, as they would.
            if (!ok) return false;
        }
        for (size_t k = 0; k < van; ++k) preparadas_.remove(usos[k].second);
        return true;
    };
    if (preparadas_.size() >= kPreparadasTope && !transaccion_ && !comienzoEnCamino_ && adelantadas_.empty() &&
        PQstatus(pg_) == CONNECTION_OK && soltarMenosUsadas()) {
        // The rest stay prepared.
    } else if (preparadas_.size() >= (transaccion_ ? kPreparadasTope * 3 / 2 : kPreparadasTope)) {
        PQclear(esperarExec(pg_, "DEALLOCATE ALL"));
        const auto esta = p;
        olvidarPreparadas();
        if (!esta->nombre.isEmpty()) {
            // Made again under the same name after the deallocation.
            PQclear(esperarPreparar(pg_, esta->nombre.constData(), esta->t.texto.toUtf8().constData(), esta->t.parametros,
                              esta->tipos.data()));
        }
    }
    preparadas_.insert(sql, p);
    return p.get();
}

bool Sesion::convertir(const Preparada& p, const QVariantList& valores, Valores& v) {
    if (valores.size() != p.t.parametros) {
        fallar(SQLITE_RANGE,
               QStringLiteral("La instrucción espera %1 valores y recibió %2.").arg(p.t.parametros).arg(valores.size()));
        return false;
    }
    const size_t n = size_t(valores.size());
    v.textos.resize(n);
    v.punteros.assign(n, nullptr);
    v.largos.assign(n, 0);
    v.formatos.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const QVariant& x = valores[int(i)];
        if (!x.isValid() || x.isNull()) continue;
        const QString* columna = i < p.info.numericTarget.size() && !p.info.numericTarget[i].isEmpty()
                                     ? &p.info.numericTarget[i]
                                     : nullptr;
        QByteArray& t = v.textos[i];
        switch (x.typeId()) {
            case QMetaType::Bool:
                t = x.toBool() ? "-1" : "0";
                break;
            case QMetaType::Double:
            case QMetaType::Float: {
                // A number for a number: the shortest text that reads back as the same number. For a
                // text, SQLite's own rendering of a real (fifteen digits, ".0" when whole, "Inf"), which
                // is what the program reads back from a file. SQLite binds NaN as Null.
                const double d = x.toDouble();
                if (std::isnan(d)) continue;
                const bool aTexto = i < p.servidor.size() && (p.servidor[i] == 25 || p.servidor[i] == 1043);
                t = aTexto ? textoDeReal(d) : QString::number(d, 'g', QLocale::FloatingPointShortest).toUtf8();
                break;
            }
            case QMetaType::QByteArray:
                t = x.toByteArray();
                v.formatos[i] = 1;
                break;
            case QMetaType::QDate:
                t = x.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
                break;
            case QMetaType::QDateTime:
                t = x.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
                break;
            case QMetaType::QString:
                if (columna) {
                    // The same rule as on SQLite: a text for a numeric column is the number it shows.
                    const std::optional<double> numero = basic::readRegionalNumber(x.toString());
                    if (!numero) {
                        fallar(SQLITE_MISMATCH, QStringLiteral("El valor \"%1\" no es un número válido para la columna %2.")
                                                    .arg(x.toString(), *columna));
                        return false;
                    }
                    t = QByteArray::number(*numero, 'g', 17);
                    break;
                }
                if (i < p.servidor.size()) {
                    const unsigned tipo = p.servidor[i];
                    if (tipo == 20 || tipo == 21 || tipo == 23 || tipo == 700 || tipo == 701 || tipo == 1700) {
                        // A text that is no number, compared with a number: SQLite finds them unequal
                        // (and never converts it); Null is unequal to every number as well.
                        bool numero = false;
                        x.toString().trimmed().toDouble(&numero);
                        if (!numero) continue;
                    }
                }
                t = x.toString().toUtf8();
                break;
            default:
                if (x.canConvert<qlonglong>() && x.typeId() != QMetaType::QString &&
                    QMetaType(x.typeId()).flags().testFlag(QMetaType::IsEnumeration) == false &&
                    (x.typeId() == QMetaType::Int || x.typeId() == QMetaType::LongLong || x.typeId() == QMetaType::UInt ||
                     x.typeId() == QMetaType::ULongLong || x.typeId() == QMetaType::Long || x.typeId() == QMetaType::Short ||
                     x.typeId() == QMetaType::UShort || x.typeId() == QMetaType::ULong || x.typeId() == QMetaType::Char ||
                     x.typeId() == QMetaType::SChar || x.typeId() == QMetaType::UChar))
                    t = QByteArray::number(x.toLongLong());
                else
                    t = x.toString().toUtf8();
                break;
        }
        v.punteros[i] = t.constData();
        v.largos[i] = int(t.size());
    }
    return true;
}

bool Sesion::enviarCorrida(const Preparada& p, const Valores& v) {
    const int n = int(v.punteros.size());
    if (p.t.planPorValores)
        return PQsendQueryParams(pg_, p.texto.constData(), n, p.tipos.data(), v.punteros.data(), v.largos.data(),
                                 v.formatos.data(), 0) != 0;
    return PQsendQueryPrepared(pg_, p.nombre.constData(), n, v.punteros.data(), v.largos.data(), v.formatos.data(), 0) != 0;
}

PGresult* Sesion::esperarCorrida(const Preparada& p, const Valores& v) {
    const int n = int(v.punteros.size());
    if (p.t.planPorValores)
        return esperarParams(pg_, p.texto.constData(), n, p.tipos.data(), v.punteros.data(), v.largos.data(),
                             v.formatos.data(), 0);
    return esperarPreparada(pg_, p.nombre.constData(), n, v.punteros.data(), v.largos.data(), v.formatos.data(), 0);
}

std::shared_ptr<Sesion::Resultado> Sesion::correr(Preparada& p, const QVariantList& valores, Preparada* tras) {
    recibirComienzo();
    Valores v;
    if (!convertir(p, valores, v)) return nullptr;
    const auto ejecutar = [&]() -> PGresult* {
        // A lot of writes waiting goes first: this statement may read what they write.
        if (!soltarLote()) return nullptr;
        enviada();
        miradaTras_.reset();
        if (!transaccion_ && !tras)
            return esperarCorrida(p, v);
        if (!transaccion_) {
            // The write, then the look at the marks the caller asks for next, each its own transaction as
            // when sent one after the other, in one round trip (the look's statement prepared in it the
            // first time).
            if (!PQenterPipelineMode(pg_)) return nullptr;
            bool nueva = false;
            const std::shared_ptr<Preparada> suelta = miradaSuelta(*tras, nueva);
            const QByteArray conocido = resumen_.toUtf8();
            const char* valorMirada[] = {conocido.constData()};
            enviarCorrida(p, v);
            PQpipelineSync(pg_);
            if (nueva) PQsendPrepare(pg_, suelta->nombre.constData(), suelta->texto.constData(), 0, nullptr);
            PQsendQueryPrepared(pg_, suelta ? suelta->nombre.constData() : tras->nombre.constData(), suelta ? 0 : 1,
                                valorMirada, nullptr, nullptr, 0);
            PQpipelineSync(pg_);
            vuelta();
            PGresult* principal = nullptr;
            PGresult* mirada = nullptr;
            PGresult* preparacion = nullptr;
            leerTubo(pg_, 2, [&](PGresult* r, int sincronias, int) {
                PGresult*& destino = sincronias == 0 ? principal : nueva && !preparacion ? preparacion : mirada;
                if (!destino)
                    destino = r;
                else
                    PQclear(r);
            });
            PQexitPipelineMode(pg_);
            // A look of its own that the server ran and refused (its plan no longer fits a stamps table another
            // desk changed) is prepared anew, under another name, with the next write; one refused at its first
            // run leaves the writes to the short look, as one the server would not prepare.
            const bool rehusada = suelta && mirada && PQresultStatus(mirada) == PGRES_FATAL_ERROR;
            if (rehusada && !nueva) preparadas_.remove(sueltaClave_);
            if (rehusada && nueva) sinSuelta_ = true;
            if (nueva && preparacion && PQresultStatus(preparacion) == PGRES_COMMAND_OK) {
                if (!rehusada) preparadas_.insert(sueltaClave_, suelta);
            } else if (nueva && preparacion && PQstatus(pg_) == CONNECTION_OK) {
                // Refused (a server whose marks read otherwise): the short look goes with the writes, as before.
                sinSuelta_ = true;
            }
            PQclear(preparacion);
            const auto bien = [](PGresult* r) {
                return r && (PQresultStatus(r) == PGRES_TUPLES_OK || PQresultStatus(r) == PGRES_COMMAND_OK);
            };
            // The look's answer stands only after a write that went through; a look that failed is taken again
            // as usual, when a mark is asked.
            if (bien(principal) && mirada && PQresultStatus(mirada) == PGRES_TUPLES_OK) {
                miradaTras_ = std::make_shared<Resultado>();
                miradaTras_->r = mirada;
            } else {
                PQclear(mirada);
            }
            return principal;
        }
        // Inside a transaction a failed statement must not doom it (SQLite's statements fail alone):
        // each one runs under a savepoint, sent with the statement in one round trip.
        // The savepoint's two statements are kept prepared too: parsed anew for every statement they cost
        // the server as much as a small statement itself.
        if (!pasoPreparado_) {
            PGresult* a = esperarPreparar(pg_, "qnf22_paso", "SAVEPOINT qnf22_paso", 0, nullptr);
            PGresult* b = esperarPreparar(pg_, "qnf22_paso_fin", "RELEASE SAVEPOINT qnf22_paso", 0, nullptr);
            pasoPreparado_ = PQresultStatus(a) == PGRES_COMMAND_OK && PQresultStatus(b) == PGRES_COMMAND_OK;
            PQclear(a);
            PQclear(b);
            if (!pasoPreparado_) PQclear(esperarExec(pg_, "DEALLOCATE qnf22_paso; DEALLOCATE qnf22_paso_fin"));
        }
        if (!PQenterPipelineMode(pg_)) return nullptr;
        // The transaction's BEGIN, when it waited for its first statement (see comenzar).
        const int comienzo = comienzoPendiente_ ? 1 : 0;
        comienzoPendiente_ = false;
        if (comienzo) PQsendQueryParams(pg_, kComienzo, 0, nullptr, nullptr, nullptr, nullptr, 0);
        if (pasoPreparado_)
            PQsendQueryPrepared(pg_, "qnf22_paso", 0, nullptr, nullptr, nullptr, 0);
        else
            PQsendQueryParams(pg_, "SAVEPOINT qnf22_paso", 0, nullptr, nullptr, nullptr, nullptr, 0);
        enviarCorrida(p, v);
        if (pasoPreparado_)
            PQsendQueryPrepared(pg_, "qnf22_paso_fin", 0, nullptr, nullptr, nullptr, 0);
        else
            PQsendQueryParams(pg_, "RELEASE SAVEPOINT qnf22_paso", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQpipelineSync(pg_);
        vuelta();
        // The writes sent ahead answer first, in the same round trip.
        if (!adelantadas_.empty()) leerAdelantadas();
        PGresult* principal = nullptr;
        for (int q = 0; q < 4 + comienzo && !sincroniaLeida_; ++q) {
            PGresult* r;
            bool fin = false;
            while ((r = PQgetResult(pg_)) != nullptr) {
                const ExecStatusType s = PQresultStatus(r);
                if (s == PGRES_PIPELINE_SYNC) {
                    PQclear(r);
                    fin = true;
                    break;
                }
                if (q == 1 + comienzo && !principal) principal = r;
                else PQclear(r);
                if (PQstatus(pg_) == CONNECTION_BAD) break;
            }
            if (fin || PQstatus(pg_) == CONNECTION_BAD) break;
        }
        sincroniaLeida_ = false;
        PQexitPipelineMode(pg_);
        if (principal && PQresultStatus(principal) != PGRES_TUPLES_OK && PQresultStatus(principal) != PGRES_COMMAND_OK &&
            PQstatus(pg_) == CONNECTION_OK && numeroAdelantada_ == 0)
            PQclear(esperarExec(pg_, "ROLLBACK TO SAVEPOINT qnf22_paso; RELEASE SAVEPOINT qnf22_paso"));
        return principal;
    };
    deletreo_ = &p.t.nombres;
    const auto olvidar = qScopeGuard([this] { deletreo_ = nullptr; });
    auto res = std::make_shared<Resultado>();
    res->r = ejecutar();
    ExecStatusType s = res->r ? PQresultStatus(res->r) : PGRES_FATAL_ERROR;
    if (s == PGRES_FATAL_ERROR && res->r && PQstatus(pg_) == CONNECTION_OK) {
        const char* estado = PQresultErrorField(res->r, PG_DIAG_SQLSTATE);
        // A statement kept prepared across a change of its table's columns is prepared again.
        if (estado && std::strcmp(estado, "0A000") == 0) {
            PQclear(esperarExec(pg_, ("DEALLOCATE " + p.nombre).constData()));
            PQclear(esperarPreparar(pg_, p.nombre.constData(), p.t.texto.toUtf8().constData(), p.t.parametros, p.tipos.data()));
            PQclear(res->r);
            res->r = ejecutar();
            s = res->r ? PQresultStatus(res->r) : PGRES_FATAL_ERROR;
        }
    }
    if (s != PGRES_TUPLES_OK && s != PGRES_COMMAND_OK) {
        fallo(res->r);
        return nullptr;
    }
    return res;
}

void Sesion::notarAjuste(const Traduccion& t) {
    // A temporary table, a setting of the session (SET ...), a script: what devolver takes away.
    if (t.cambiaEsquema || t.script || (!t.lectura && t.escribe.isEmpty() && !t.nada && t.control == Traduccion::Ninguno))
        ajustada_ = true;
}

long long Sesion::ejecutar(const QString& sql, const QVariantList& valores, long long adelanto, bool oMas) {
    if (!listo()) return -1;
    Preparada* p = preparar(sql, valores);
    ultima_.reset();
    corrida_ = p ? preparadas_.value(sql) : nullptr;
    if (!p) return -1;
    notarAjuste(p->t);
    if (p->t.nada) return 0;
    switch (p->t.control) {
        case Traduccion::Comenzar:
            return comenzar() ? 0 : -1;
        case Traduccion::Confirmar:
            return confirmar() ? 0 : -1;
        case Traduccion::Deshacer:
            return deshacer() ? 0 : -1;
        case Traduccion::Guardar:
            return guardarPunto(p->t.punto) ? 0 : -1;
        case Traduccion::Liberar:
            return liberarPunto(p->t.punto) ? 0 : -1;
        case Traduccion::DeshacerHasta:
            return deshacerHastaPunto(p->t.punto) ? 0 : -1;
        default:
            break;
    }
    if (p->t.script) {
        if (!valores.isEmpty()) {
            fallar(SQLITE_RANGE, QStringLiteral("La instrucción espera 0 valores y recibió %1.").arg(valores.size()));
            return -1;
        }
        return guion(p->t.texto, p->t.temporal ? &p->t : nullptr) ? 0 : -1;
    }
    // A plain write whose rows the caller knows, inside a transaction: sent ahead, its answer read later.
    if (adelanto >= 0 && transaccion_ && !comienzoPendiente_ && !comienzoEnCamino_ && alias_.isEmpty() &&
        !p->nombre.isEmpty() && !p->t.lectura && !p->t.escribe.isEmpty() && !p->t.cambiaEsquema && !p->t.temporal &&
        p->t.devuelve.isEmpty() && p->t.tablaNumerada.isEmpty() && adelantadas_.size() < kAdelantadas && pg_ &&
        PQstatus(pg_) == CONNECTION_OK) {
        Valores v;
        if (!convertir(*p, valores, v)) return -1;
        // The lot statement is prepared at the write's first run, as the one sent ahead, before the pipeline
        // (each waits for the server).
        if (prepararAdelantada(*p) && (prepararLote(*p) || true) && PQenterPipelineMode(pg_)) {
            deletreo_ = &p->t.nombres;
            const bool enviada = !p->lote.isEmpty() ? juntarEnLote(*p, v, adelanto, oMas)
                                                    : soltarLote() && adelantar(*p, v, adelanto, oMas);
            deletreo_ = nullptr;
            if (!enviada) {
                if (adelantadas_.empty() && PQstatus(pg_) == CONNECTION_OK) PQexitPipelineMode(pg_);
                return -1;
            }
            escrito(p->t);
            contarPropias(p->t, adelanto);
            return adelanto;
        }
    }
    // Outside a transaction the caller of a write asks for marks next (whether another desk wrote
    // meanwhile): the look goes with the write when it is the short one, prepared already. Not so for a
    // write of rows the caller knows, sent right after it took the marks as the last look left them (a
    // typed box's store of a row it holds): it asks for those known marks again after the write, which
    // counts as this session's own, and what it keeps under them is checked before it is used: by the
    // next transaction that trusts them, in its snapshot (another desk's commit since fails it whole and
    // the work is done again after a look), or by the look any other mark asked outside a transaction
    // takes, since this write went to the server after the last one.
    const bool sobreSabidas = adelanto >= 0 && !transaccion_ &&
                              sabidaEnviadas_ == gEnviadas.load(std::memory_order_relaxed) && puedeConfiar();
    Preparada* tras = !sobreSabidas && !transaccion_ && !p->t.lectura && !p->t.escribe.isEmpty() &&
                              !p->t.cambiaEsquema && alias_.isEmpty() && pg_ && PQstatus(pg_) == CONNECTION_OK
                          ? miradaBrevePreparada()
                          : nullptr;
    const auto r = correr(*p, valores, tras);
    std::shared_ptr<Resultado> mirada = std::move(miradaTras_);
    escrito(p->t);
    // A look that was to come with the write and did not: the marks known stand no more (the next one asked,
    // known or not, is a look), nor does anything trust them.
    if (tras && !mirada) miradaSana_ = false;
    if (!r) return -1;
    contarPropias(p->t, std::strtoll(PQcmdTuples(r->r), nullptr, 10));
    // Read as a look taken now, after the write was counted as this session's own.
    if (mirada) mirar(std::move(mirada));
    if (!p->t.devuelve.isEmpty() && PQntuples(r->r) > 0)
        ultimoId_ = std::strtoll(PQgetvalue(r->r, PQntuples(r->r) - 1, 0), nullptr, 10);
    if (!p->t.tablaNumerada.isEmpty()) numeracionTras(p->t, *r);
    return std::strtoll(PQcmdTuples(r->r), nullptr, 10);
}

long long Sesion::guardarAdelantado(const QString& sql, const QVariantList& valores, const QString& insertar,
                                   const QVariantList& valoresInsertar) {
    if (!pg_ || transaccion_ || perdida_ || tiendaPendiente() || !adelantadas_.empty() || !alias_.isEmpty() ||
        PQstatus(pg_) != CONNECTION_OK || PQpipelineStatus(pg_) != PQ_PIPELINE_OFF)
        return kNoAdelantada;
    // Right after the caller took the marks as the last look left them, nothing sent since: the store is
    // the write marcaSabida's caller knows it makes, counted as this session's own on those marks (see
    // ejecutar), and the transaction that trusts them checks them in its snapshot.
    const auto sobreSabidas = [&] { return sabidaEnviadas_ == gEnviadas.load(std::memory_order_relaxed) && puedeConfiar(); };
    if (!sobreSabidas()) return kNoAdelantada;
    if (!listo()) return -1;
    Preparada* p = preparar(sql, valores);
    ultima_.reset();
    corrida_ = p ? preparadas_.value(sql) : nullptr;
    if (!p) return -1;
    // A plain update of rows by values, prepared already (a preparation sent now is a wait of its own).
    if (p->nombre.isEmpty() || p->t.lectura || p->t.escribe.isEmpty() || p->t.cambiaEsquema || p->t.temporal ||
        p->t.script || p->t.nada || p->t.control != Traduccion::Ninguno || !p->t.devuelve.isEmpty() ||
        !p->t.tablaNumerada.isEmpty() || !sobreSabidas())
        return kNoAdelantada;
    notarAjuste(p->t);
    Valores v;
    if (!convertir(*p, valores, v)) return -1;
    if (!PQenterPipelineMode(pg_)) return kNoAdelantada;
    enviada();
    deletreo_ = &p->t.nombres;
    // Its own transaction, as when waited for: the sync ends it, and whatever follows it (a transaction's
    // BEGIN) is another.
    const bool enviado = enviarCorrida(*p, v) && PQpipelineSync(pg_) && PQflush(pg_) == 0;
    deletreo_ = nullptr;
    if (!enviado) {
        // Nothing of it is known to have gone: said now, as a store waited for would say it.
        if (PQstatus(pg_) == CONNECTION_BAD) {
            falloConexion();
        } else {
            fallar(SQLITE_ERROR, mensaje(PQerrorMessage(pg_)));
            PQexitPipelineMode(pg_);
        }
        escrito(p->t);
        miradaSana_ = false;
        return -1;
    }
    tienda_ = {};
    tienda_.enCamino = true;
    tienda_.sqlInsertar = insertar;
    tienda_.valoresInsertar = valoresInsertar;
    tienda_.p = corrida_;
    adelantadas_.push_back({corrida_, {}, false, false, true});
    {
        std::lock_guard<std::mutex> l(gAdelantadasMutex);
        conAdelantadas()[pg_] = this;
    }
    escrito(p->t);
    contarPropias(p->t, 1);
    return 1;
}

void Sesion::tomarTienda() {
    tienda_.enCamino = false;
    PGresult* r = PQstatus(pg_) != CONNECTION_BAD ? PQgetResult(pg_) : nullptr;
    const ExecStatusType e = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    const bool bien = r && (e == PGRES_COMMAND_OK || e == PGRES_TUPLES_OK);
    const long long filas = bien ? std::strtoll(PQcmdTuples(r), nullptr, 10) : -1;
    if (!bien) {
        // Its cause as the store waited for would give it (ahead of any the transaction met after it).
        const int numero = numeroAdelantada_;
        numeroAdelantada_ = 0;
        const QHash<QString, QString>* deletreo = deletreo_;
        deletreo_ = tienda_.p ? &tienda_.p->t.nombres : nullptr;
        if (r && PQstatus(pg_) != CONNECTION_BAD)
            fallo(r);
        else
            falloConexion();
        deletreo_ = deletreo;
        numeroAdelantada_ = numero;
    }
    if (r) {
        PQclear(r);
        while (PQstatus(pg_) != CONNECTION_BAD && (r = PQgetResult(pg_)) != nullptr) PQclear(r);
    }
    // Its sync, which ended its transaction.
    if (PQstatus(pg_) != CONNECTION_BAD) {
        r = PQgetResult(pg_);
        PQclear(r);
    }
    tienda_.p.reset();
    if (!bien) {
        // Not stored (or not known to be): the marks counted it, and what was kept under them goes. Inside
        // the transaction that followed, that transaction fails whole with its cause (its commit a
        // rollback); outside one, the next use says it.
        miradaSana_ = false;
        nuevaEpoca();
        tienda_.insertar = false;
        tiendaCondeno_ = true;
        if (transaccion_) {
            condenar(numero_, descripcion_);
        } else {
            tienda_.numero = numero_ != 0 ? numero_ : SQLITE_ERROR;
            tienda_.causa = descripcion_;
        }
        return;
    }
    if (filas == 0) {
        // Another desk deleted the row since the last look: the insert makes the store whole, outside any
        // transaction. The transaction that followed trusted marks another desk had moved: it fails whole
        // as for any commit since the last look, and runs again after a look, once the row is in.
        tienda_.insertar = true;
        miradaSana_ = false;
        if (transaccion_) {
            condenar(SQLITE_ERROR, QStringLiteral("Otro puesto guardó cambios desde la última mirada: la transacción se deshace."));
            confianzaRota_ = true;
        }
        return;
    }
    tienda_.sqlInsertar.clear();
    tienda_.valoresInsertar.clear();
}

bool Sesion::asentarTienda() {
    if (!tiendaPendiente() || transaccion_) return true;
    if (tienda_.enCamino) {
        if (pg_ && PQpipelineStatus(pg_) != PQ_PIPELINE_OFF) {
            // Outside a transaction only the store is in the pipeline: its answer, normally in already.
            vuelta();
            leerAdelantadas();
            if (PQstatus(pg_) != CONNECTION_BAD) PQexitPipelineMode(pg_);
            numeroAdelantada_ = 0;
            causaAdelantada_.clear();
            sincroniaLeida_ = false;
        }
        if (tienda_.enCamino) {
            tienda_.enCamino = false;
            tienda_.numero = SQLITE_ERROR;
            tienda_.causa = QStringLiteral("No se pudo leer la respuesta del servidor al guardar.");
        }
    }
    if (tienda_.numero != 0) {
        const int numero = std::exchange(tienda_.numero, 0);
        const QString causa = std::exchange(tienda_.causa, {});
        tienda_ = {};
        fallar(numero, causa);
        return false;
    }
    if (tienda_.insertar) {
        const QString sql = std::move(tienda_.sqlInsertar);
        const QVariantList v = std::move(tienda_.valoresInsertar);
        tienda_ = {};
        if (ejecutar(sql, v) != 1) {
            if (numero_ == 0) fallar(SQLITE_ERROR, QStringLiteral("No se pudo guardar la fila en el servidor."));
            return false;
        }
    }
    tienda_ = {};
    return true;
}

bool Sesion::guion(const QString& texto, const Traduccion* temporal) {
    ajustada_ = true;
    anotarEscrita();
    if (transaccion_) esquemaEnTransaccion_ = true;
    if (temporal) escrito(*temporal);
    else nuevaEpoca();
    olvidarCatalogo();
    ++dbimpl::schemaGeneration;
    if (transaccion_ && !fijo("SAVEPOINT qnf22_paso")) return false;
    enviada();
    PGresult* r = esperarExec(pg_, texto.toUtf8().constData());
    const ExecStatusType s = PQresultStatus(r);
    const bool ok = s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
    if (!ok) fallo(r);
    PQclear(r);
    if (transaccion_ && PQstatus(pg_) == CONNECTION_OK) {
        if (!ok) PQclear(esperarExec(pg_, "ROLLBACK TO SAVEPOINT qnf22_paso"));
        PQclear(esperarExec(pg_, "RELEASE SAVEPOINT qnf22_paso"));
    }
    return ok;
}

namespace {
// A table's name and its columns as the text that made it spells them (kept in its description on the
// server: the name, a line break, the text); without one, the server's own name.
void deletrearTabla(const QString& relname, const QString& descripcion, QString* nombre, QHash<QString, QString>* columnas) {
    *nombre = relname;
    const qsizetype corte = descripcion.indexOf(u'\n');
    if (corte <= 0) return;
    *nombre = descripcion.left(corte);
    using sqlstmt_detail::Token;
    const std::vector<Token> k = sqlstmt_detail::tokenize(descripcion.mid(corte + 1));
    int nivel = 0;
    for (size_t i = 0; i < k.size(); ++i) {
        if (k[i].kind == Token::LParen) ++nivel;
        if (k[i].kind == Token::RParen) --nivel;
        if (nivel == 1 && (k[i].kind == Token::LParen || k[i].kind == Token::Comma) && i + 1 < k.size() &&
            (k[i + 1].kind == Token::Word || k[i + 1].kind == Token::QuotedName))
            columnas->insert(k[i + 1].text.toLower(), k[i + 1].text);
    }
}
}  // namespace

QString Sesion::ortografiaTabla(unsigned oid, QHash<QString, QString>* columnas, QHash<int, QString>* porNumero) {
    auto it = tablasPorOid_.find(oid);
    if (it == tablasPorOid_.end() && leerEntero_) {
        leerCatalogoEntero();
        it = tablasPorOid_.find(oid);
    }
    if (it == tablasPorOid_.end()) {
        TablaServidor t;
        const QByteArray o = QByteArray::number(oid);
        const char* valores[] = {o.constData()};
        // The table's row first, then its columns by number (dropped ones too: a result's column names
        // its table's column by that number), in one round trip.
        PGresult* r = esperarParams(pg_,
                                   "SELECT 0, relname::text, obj_description(oid, 'pg_class') FROM pg_class WHERE oid = $1::oid "
                                   "UNION ALL SELECT attnum, attname::text, NULL FROM pg_attribute "
                                   "WHERE attrelid = $1::oid AND attnum > 0 ORDER BY 1",
                                   1, nullptr, valores, nullptr, nullptr, 0);
        const bool leida = PQresultStatus(r) == PGRES_TUPLES_OK;
        if (leida && PQntuples(r) >= 1 && std::atoi(PQgetvalue(r, 0, 0)) == 0) {
            for (int i = 1; i < PQntuples(r); ++i)
                t.porNumero.insert(std::atoi(PQgetvalue(r, i, 0)), QString::fromUtf8(PQgetvalue(r, i, 1)));
            deletrearTabla(QString::fromUtf8(PQgetvalue(r, 0, 1)), QString::fromUtf8(PQgetvalue(r, 0, 2)), &t.nombre,
                           &t.columnas);
        }
        PQclear(r);
        // Only an answer that came is kept (see columnasServidor).
        if (!leida) {
            if (columnas) *columnas = t.columnas;
            if (porNumero) *porNumero = t.porNumero;
            return t.nombre;
        }
        it = tablasPorOid_.insert(oid, t);
    }
    if (columnas) *columnas = it->columnas;
    if (porNumero) *porNumero = it->porNumero;
    return it->nombre;
}

void Sesion::leerCatalogo() {
    if (!listo()) return;
    catalogoVigente();
    leerCatalogoEntero();
}

void Sesion::leerCatalogoEntero() {
    leerEntero_ = false;
    if (!pg_) return;
    const QByteArray e = esquema_.toUtf8();
    const char* valores[] = {e.constData()};
    PGresult* r = esperarParams(pg_, kColumnasDelEsquema, 1, nullptr, valores, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        PQclear(r);
        return;
    }
    const int filas = PQntuples(r);
    for (int i = 0; i < filas;) {
        const unsigned oid = unsigned(std::strtoul(PQgetvalue(r, i, 0), nullptr, 10));
        const QString relname = QString::fromUtf8(PQgetvalue(r, i, 1));
        TablaServidor t;
        deletrearTabla(relname, QString::fromUtf8(PQgetvalue(r, i, 2)), &t.nombre, &t.columnas);
        std::vector<ColumnaServidor> cols;
        for (; i < filas && unsigned(std::strtoul(PQgetvalue(r, i, 0), nullptr, 10)) == oid; ++i) {
            const QString nombre = QString::fromUtf8(PQgetvalue(r, i, 4));
            t.porNumero.insert(std::atoi(PQgetvalue(r, i, 3)), nombre);
            if (PQgetvalue(r, i, 7)[0] != 't')
                cols.push_back({nombre, QString::fromUtf8(PQgetvalue(r, i, 5)), PQgetvalue(r, i, 6)[0] == 't'});
        }
        if (!tablasPorOid_.contains(oid)) tablasPorOid_.insert(oid, t);
        // Found by its name as columnasServidor finds it: a name in small letters, the schema's own table
        // (a name the server's catalogue also has is left to be asked as it would be).
        if (relname == relname.toLower() && !relname.startsWith(QLatin1String("pg_")) && !columnas_.contains(relname)) {
            columnas_.insert(relname, cols);
            oids_.insert(relname, oid);
        }
    }
    PQclear(r);
}

// A read of the schema's own catalogue view and nothing else: no other table, no temporary table's list,
// no other schema's (an attached file's), nothing whose answer changes by itself. Its answer is the
// catalogue's as the schema's digest stands.
bool Sesion::leeSoloCatalogo(const Preparada& p) {
    const Traduccion& t = p.t;
    if (!t.lectura || !t.escribe.isEmpty() || t.cambiaEsquema || t.temporal || t.script || t.nada ||
        t.control != Traduccion::Ninguno || t.lee.isEmpty() || !t.texto.contains(u"qnf22.sqlite_master") ||
        t.texto.contains(u"sqlite_temp_master") || t.texto.contains(u"pg_temp"))
        return false;
    for (const QString& tabla : t.lee)
        if (tabla != u"sqlite_master" && tabla != u"sqlite_schema") return false;
    static const QSet<QString> volatiles = {"RANDOM", "DATE", "DATETIME", "STRFTIME", "JULIANDAY", "NOW",
                                            "CHANGES", "TOTAL_CHANGES", "LAST_INSERT_ROWID", "CURRENT_TIMESTAMP",
                                            "CURRENT_DATE", "CURRENT_TIME", "RANDOMBLOB", "UNIXEPOCH", "RND"};
    const auto tokens = sqlstmt_detail::tokenize(p.info.text);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const sqlstmt_detail::Token& k = tokens[i];
        if (k.kind == sqlstmt_detail::Token::String) continue;
        if (k.kind == sqlstmt_detail::Token::Word && volatiles.contains(k.text.toUpper())) return false;
        // A catalogue named through a schema (temp., an attached alias, main.) is left to be read.
        if (k.kind == sqlstmt_detail::Token::Dot) return false;
    }
    return true;
}

// The kept answer of a read of the catalogue view, when a look that stands reads the digest it was read at.
// Outside a transaction the short look answers whether the digest stands (half the server's time of the
// view's read, in the same round trip a read would take); inside one, the transaction's own look, which
// it takes once anyway, is taken now.
const Sesion::RespuestaCatalogo* Sesion::respuestaCatalogo(const QString& clave) {
    catalogoVigente();
    const auto sirve = [&]() -> const RespuestaCatalogo* {
        const auto it = respuestasCatalogo_.constFind(clave);
        if (it == respuestasCatalogo_.cend() || resumen_.isEmpty() || it->resumen != resumen_ ||
            resumenCatalogo_ != resumen_)
            return nullptr;
        return &*it;
    };
    // Kept under the digest the catalogue stands under: whether the schema still reads it, the look tells.
    const auto guardada = respuestasCatalogo_.constFind(clave);
    if (guardada == respuestasCatalogo_.cend() || guardada->resumen.isEmpty() || guardada->resumen != resumenCatalogo_)
        return nullptr;
    const bool vigente = transaccion_ ? miradaHecha_ : miradaReciente();
    if (!vigente) {
        if (!transaccion_ && (resumen_.isEmpty() || !miradaBrevePreparada())) return nullptr;
        mirar();
        if (perdida_ || numero_ != 0) return nullptr;
        if (!(transaccion_ ? miradaHecha_ : miradaReciente())) return nullptr;
    }
    return sirve();
}

Recordset Sesion::consultar(const QString& sql, const QVariantList& valores) {
    Recordset rs;
    ultima_.reset();
    ultimoCosto_ = 0;
    if (!listo()) return rs;
    analizarCrecidas();
    Preparada* p = preparar(sql, valores);
    corrida_ = p ? preparadas_.value(sql) : nullptr;
    if (!p) return rs;
    notarAjuste(p->t);
    if (p->t.nada || p->t.control != Traduccion::Ninguno || p->t.script) {
        if (ejecutar(sql, valores) < 0) return rs;
        rs.setData(std::make_shared<const Recordset::Columns>(QStringList()), std::make_shared<Recordset::Data>());
        return rs;
    }
    QString claveCatalogo;
    if (leeSoloCatalogo(*p)) {
        claveCatalogo = sql;
        for (const QVariant& v : valores)
            claveCatalogo += QChar(0x1f) + (v.isNull() ? QStringLiteral("\x01") : QString::number(v.typeId()) + u':' + v.toString());
        if (const RespuestaCatalogo* r = respuestaCatalogo(claveCatalogo)) {
            ultima_ = preparadas_.value(sql);
            rs.setData(r->columnas, r->datos);
            return rs;
        }
        if (!listo()) return rs;
    }
    // A read the caller asked marks after, last time, nothing sent in between (a window's read between
    // two looks at the cache it keeps): the look goes along in the same round trip, each its own
    // transaction as when sent one after the other, and stands for marks asked right after as a look of
    // its own would. Taken along and not asked of before the next read: that read's runs go alone again.
    if (lecturaConMirada_) {
        if (!miradaTrasLecturaUsada_) lecturaConMirada_->miradaDespues = false;
        lecturaConMirada_.reset();
    }
    Preparada* tras = p->miradaDespues && !transaccion_ && alias_.isEmpty() && !p->t.lee.isEmpty() && pg_ &&
                              PQstatus(pg_) == CONNECTION_OK
                          ? miradaBrevePreparada()
                          : nullptr;
    const auto antes = std::chrono::steady_clock::now();
    const auto r = correr(*p, valores, tras);
    std::shared_ptr<Resultado> mirada = std::move(miradaTras_);
    ultimoCosto_ =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - antes)
            .count();
    escrito(p->t);
    if (!r) return rs;
    // The rows a query changed are not counted: the tables its triggers write move at the next look.
    contarPropias(p->t, 0);
    p->enviadasAlLeer = gEnviadas.load(std::memory_order_relaxed);
    if (mirada) {
        mirar(std::move(mirada));
        lecturaConMirada_ = preparadas_.value(sql);
        miradaTrasLecturaUsada_ = false;
    }
    ultima_ = preparadas_.value(sql);
    const int n = PQnfields(r->r);
    const int filas = PQntuples(r->r);
    if (!p->columnas || p->campos != n) {
        QStringList nombres, tablas, origenes;
        p->mostrados.clear();
        bool nombraFila = false;
        for (const sqlstmt_detail::Token& k : sqlstmt_detail::tokenize(p->info.text))
            if (k.kind != sqlstmt_detail::Token::String && k.text.compare(u"rowid", Qt::CaseInsensitive) == 0)
                nombraFila = true;
        for (int i = 0; i < n; ++i) {
            const QString nombre = QString::fromUtf8(PQfname(r->r, i));
            const unsigned oid = PQftable(r->r, i);
            QString tabla, origen;
            if (oid != 0) {
                QHash<QString, QString> columnas;
                QHash<int, QString> porNumero;
                tabla = ortografiaTabla(oid, &columnas, &porNumero);
                // The column read, by its number in the table (a column added since the table was read is
                // asked for).
                const int numero = PQftablecol(r->r, i);
                const auto& cols = columnasServidor(tabla);
                if (const auto leida = porNumero.constFind(numero); numero > 0 && leida != porNumero.cend()) {
                    origen = columnas.value(*leida, *leida);
                } else if (numero > 0) {
                    // attnum counts dropped columns too: asked of the catalogue through the name instead.
                    const QByteArray o = QByteArray::number(oid), c = QByteArray::number(numero);
                    const char* v[] = {o.constData(), c.constData()};
                    PGresult* a = esperarParams(pg_, "SELECT attname FROM pg_attribute WHERE attrelid = $1::oid AND attnum = $2::int",
                                               2, nullptr, v, nullptr, nullptr, 0);
                    if (PQresultStatus(a) == PGRES_TUPLES_OK && PQntuples(a) == 1) {
                        const QString bajo = QString::fromUtf8(PQgetvalue(a, 0, 0));
                        origen = columnas.value(bajo, bajo);
                    }
                    PQclear(a);
                }
                bool numeroDeFila = false;
                if (!nombraFila && origen == u"rowid" && !columnas.contains(origen))
                    for (const ColumnaServidor& col : cols)
                        if (col.nombre == u"rowid" && col.identidad) numeroDeFila = true;
                if (numeroDeFila) continue;
            }
            p->mostrados.push_back(i);
            QString deletreo = p->t.nombres.value(nombre);
            if (deletreo.isEmpty() && !origen.isEmpty() && origen.compare(nombre, Qt::CaseInsensitive) == 0) deletreo = origen;
            nombres << (deletreo.isEmpty() ? nombre : deletreo);
            tablas << tabla;
            origenes << origen;
        }
        p->columnas = std::make_shared<const Recordset::Columns>(nombres, tablas, origenes);
        p->campos = n;
    }
    const std::vector<int>& mostrados = p->mostrados;
    const int m = int(mostrados.size());
    auto data = std::make_shared<Recordset::Data>();
    data->cells.resize(size_t(filas) * size_t(m));
    std::vector<int> tiposCelda(static_cast<size_t>(m), 0);
    for (int j = 0; j < m; ++j) {
        const int i = mostrados[size_t(j)];
        switch (PQftype(r->r, i)) {
            case 20: case 21: case 23: case 26: case 16:
                tiposCelda[size_t(j)] = Recordset::Cell::Integer;
                break;
            case 700: case 701: case 1700:
                tiposCelda[size_t(j)] = Recordset::Cell::Real;
                break;
            case kBytea:
                tiposCelda[size_t(j)] = Recordset::Cell::Blob;
                break;
            default:
                tiposCelda[size_t(j)] = Recordset::Cell::Text;
                break;
        }
    }
    for (int f = 0; f < filas; ++f)
        for (int j = 0; j < m; ++j) {
            const int i = mostrados[size_t(j)];
            Recordset::Cell& c = data->cells[size_t(f) * size_t(m) + size_t(j)];
            if (PQgetisnull(r->r, f, i)) continue;
            const char* v = PQgetvalue(r->r, f, i);
            const int largo = PQgetlength(r->r, f, i);
            switch (tiposCelda[size_t(j)]) {
                case Recordset::Cell::Integer:
                    c.type = Recordset::Cell::Integer;
                    c.integer = v[0] == 't' ? 1 : v[0] == 'f' ? 0 : std::strtoll(v, nullptr, 10);
                    break;
                case Recordset::Cell::Real:
                    c.type = Recordset::Cell::Real;
                    c.real = std::strtod(v, nullptr);
                    break;
                case Recordset::Cell::Blob: {
                    size_t largoBytes = 0;
                    unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &largoBytes);
                    c.type = Recordset::Cell::Blob;
                    c.item = qsizetype(data->blobs.size());
                    data->blobs.push_back(QByteArray(reinterpret_cast<const char*>(b), qsizetype(largoBytes)));
                    PQfreemem(b);
                    break;
                }
                default:
                    c.type = Recordset::Cell::Text;
                    c.item = qsizetype(data->texts.size());
                    data->texts.push_back(QString::fromUtf8(v, largo));
                    break;
            }
        }
    if (!p->t.devuelve.isEmpty() && filas > 0) ultimoId_ = std::strtoll(PQgetvalue(r->r, filas - 1, 0), nullptr, 10);
    rs.setData(p->columnas, data);
    // Read at the digest the catalogue stands under or later (a session's first transaction reads the view
    // before its look, under the digest its set-up or its last look read): a look that finds another
    // digest forgets it.
    if (!claveCatalogo.isEmpty() && numero_ == 0 && !resumenCatalogo_.isEmpty() &&
        (resumen_.isEmpty() || resumenCatalogo_ == resumen_) && respuestasCatalogo_.size() < 64)
        respuestasCatalogo_.insert(claveCatalogo, {resumenCatalogo_, p->columnas, data});
    return rs;
}

bool Sesion::comenzar() {
    confianzaRota_ = false;
    tiendaCondeno_ = false;
    if (!listo()) return false;
    if (transaccion_) {
        fallar(SQLITE_ERROR, QStringLiteral("Ya hay una transacción en curso."));
        return false;
    }
    epoca_ = dbimpl::nextStamp();
    miradaHecha_ = false;
    olvidarPropias();
    moverMarcas();
    // One snapshot for the whole transaction: what it reads stays as it read it, as under SQLite's
    // write lock, so what was read may be kept until the transaction ends.
    catalogoTx_ = {};
    // The transaction's first statement is its look (a pass asks for marks first thing): when the look's
    // statement is prepared, BEGIN goes with it in one round trip, the look read in the snapshot it begins.
    const bool conMirada = miradaBrevePreparada() != nullptr;
    if (!conMirada && !fijo(kComienzo)) return false;
    transaccion_ = true;
    esquemaEnTransaccion_ = false;
    puntos_.clear();
    transaccionDePunto_ = false;
    if (conMirada && enviarComienzo()) return true;
    if (conMirada) {
        comienzoPendiente_ = true;
        mirar();
        if (comienzoPendiente_ || PQtransactionStatus(pg_) != PQTRANS_INTRANS) {
            // BEGIN did not go, or did not take: alone, as without the look, which is taken again.
            comienzoPendiente_ = false;
            if (PQtransactionStatus(pg_) == PQTRANS_INERROR) PQclear(esperarExec(pg_, "ROLLBACK"));
            transaccion_ = false;
            miradaHecha_ = false;
            if (!fijo(kComienzo)) return false;
            transaccion_ = true;
        }
    }
    return true;
}

namespace {
// The check of a transaction begun trusting the marks: in the transaction's snapshot, the schema's digest
// is the one the last look read ($1), and the sum of every mark of the schema is the one the desk holds
// ($2: what that look read plus this session's own counted writes since), as a look would find them.
// While nobody else committed a change since, both stand; otherwise it fails, and with it the whole
// transaction. A mark only grows (each transaction that writes a table adds one, folding the rows of
// desks gone keeps each table's sum, and a schema dropped takes its rows along with its identity, which
// the digest names), and the desk counts its own writes as the triggers do (it looks again wherever it
// cannot know a count: a store that failed, a savepoint taken back), so the sum stands only where every
// mark does, and a write to any table, followed by the desk or not, moves it. One sum is read where comparing each table's mark cost the server three
// times the statement (the marks grouped by table and joined with the desk's list, at every pass).
constexpr const char* kAsercion =
    "SELECT qnf22.raise('Otro puesto guardó cambios desde la última mirada: la transacción se deshace.') "
    "WHERE NOT coalesce((SELECT CASE WHEN (SELECT count(*) FROM pg_catalog.pg_event_trigger "
    "WHERE evtname IN ('qnf22_esquemas', 'qnf22_quitados') AND evtenabled <> 'D') = 2 "
    "THEN 'v' || to_regnamespace(current_schema())::oid || '.' || "
    "coalesce((SELECT sum(v.version) FROM qnf22.versiones v WHERE v.esquema = current_schema()), 0) END) = $1::text, "
    "false) "
    "OR coalesce((SELECT sum(k.marca) FROM qnf22.marcas k WHERE k.esquema = current_schema()), 0)::bigint <> $2::bigint";

// The same check of another schema of the database ($1, its name), for the marks another session's last
// look read there (Sesion::avalar): $2 the digest that look read, $3 the sum of the schema's marks.
constexpr const char* kAval =
    "SELECT qnf22.raise('Otro puesto guardó cambios desde la última mirada: la transacción se deshace.') "
    "WHERE NOT coalesce((SELECT CASE WHEN (SELECT count(*) FROM pg_catalog.pg_event_trigger "
    "WHERE evtname IN ('qnf22_esquemas', 'qnf22_quitados') AND evtenabled <> 'D') = 2 "
    "THEN 'v' || to_regnamespace($1::text)::oid || '.' || "
    "coalesce((SELECT sum(v.version) FROM qnf22.versiones v WHERE v.esquema = $1::text), 0) END) = $2::text, false) "
    "OR coalesce((SELECT sum(k.marca) FROM qnf22.marcas k WHERE k.esquema = $1::text), 0)::bigint <> $3::bigint";

// Both in one statement, for a transaction that checks at BEGIN the marks of the session it checked last
// (Sesion::comenzarConfiando): $1 and $2 as kAsercion's, $3 to $5 as kAval's $1 to $3. A statement less a
// pass on the server, which runs them one after the other.
constexpr const char* kAsercionAval =
    "SELECT qnf22.raise('Otro puesto guardó cambios desde la última mirada: la transacción se deshace.') "
    "WHERE NOT coalesce((SELECT CASE WHEN (SELECT count(*) FROM pg_catalog.pg_event_trigger "
    "WHERE evtname IN ('qnf22_esquemas', 'qnf22_quitados') AND evtenabled <> 'D') = 2 "
    "THEN 'v' || to_regnamespace(current_schema())::oid || '.' || "
    "coalesce((SELECT sum(v.version) FROM qnf22.versiones v WHERE v.esquema = current_schema()), 0) || '|' || "
    "'v' || to_regnamespace($3::text)::oid || '.' || "
    "coalesce((SELECT sum(v.version) FROM qnf22.versiones v WHERE v.esquema = $3::text), 0) END) = "
    "$1::text || '|' || $4::text, false) "
    "OR coalesce((SELECT sum(k.marca) FROM qnf22.marcas k WHERE k.esquema = current_schema()), 0)::bigint <> $2::bigint "
    "OR coalesce((SELECT sum(k.marca) FROM qnf22.marcas k WHERE k.esquema = $3::text), 0)::bigint <> $5::bigint";
}  // namespace

qint64 Sesion::sumaMarcas() const {
    qint64 suma = restoMarcas_;
    for (const auto& [clave, marca] : marcas_) suma += marca;
    return suma;
}

bool Sesion::puedeConfiar() const {
    if (sinAsercion_ || sinVistazo_ || sinBreve_ || !breveVista_ || !miradaSana_ || resumen_.isEmpty() ||
        !todasMarcadas_ || marcas_.empty() || perdida_ || !pg_ || PQstatus(pg_) != CONNECTION_OK || !alias_.isEmpty() ||
        comienzoPendiente_ || comienzoEnCamino_ || numeroAdelantada_ != 0 || tienda_.insertar || tienda_.numero != 0 ||
        (!adelantadas_.empty() && !(adelantadas_.size() == 1 && adelantadas_.front().tienda)) ||
        escritasAjenas() != ajenasAlMirar_)
        return false;
    // A stamped table the marks do not follow is compared by its stamp at a look, which the check does not read.
    for (size_t clave = 0; clave < sellados_.size(); ++clave)
        if (sellados_[clave] && sellos_.count(int(clave)) && !marcas_.count(int(clave))) return false;
    return true;
}

bool Sesion::comenzarConfiando() {
    confianzaRota_ = false;
    tiendaCondeno_ = false;
    // A store sent ahead just before goes on unanswered: BEGIN and the check go behind it, and its answer
    // is read with theirs, before the commit at the latest (see confirmar).
    if (!listo(true)) return false;
    if (transaccion_ || !puedeConfiar()) return comenzar();
    // Preparing the checks waits for the server: the store answers first, alone.
    if ((!asercionPreparada_ || !avalPreparado_) && !asentarTienda()) return false;
    if (!asercionPreparada_) {
        // Once a connection: prepared outside the transaction, whose statements it would otherwise abort.
        PGresult* r = esperarPreparar(pg_, "qnf22_asercion", kAsercion, 0, nullptr);
        asercionPreparada_ = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!asercionPreparada_) {
            if (PQstatus(pg_) == CONNECTION_BAD) {
                falloConexion();
                return false;
            }
            sinAsercion_ = true;
            return comenzar();
        }
    }
    if (!avalPreparado_) {
        // The check of other sessions' marks (avalar), prepared with the transaction's own: sent with its text
        // at each pass, the server parsed and planned it anew each time (most of its time there). And both in
        // one statement.
        PGresult* r = esperarPreparar(pg_, "qnf22_aval", kAval, 0, nullptr);
        avalPreparado_ = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (avalPreparado_) {
            r = esperarPreparar(pg_, "qnf22_asercion_aval", kAsercionAval, 0, nullptr);
            asercionAvalPreparada_ = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
        }
        if (PQstatus(pg_) == CONNECTION_BAD) {
            falloConexion();
            return false;
        }
    }
    if (!PQenterPipelineMode(pg_)) return comenzar();
    // Until it ends, the transaction checks for other sessions of the database the marks they ask for.
    // (A transaction of another thread's that vouches already keeps doing so alone.)
    Sesion* const antes = gAvalista.load();
    const bool avalista = !antes || antes == this || gAvalHilo == std::this_thread::get_id();
    // The session this thread's last trusting transaction checked for (the administration's, which every
    // pass asks): checked now with the transaction's own marks, so that its ask sends nothing.
    Sesion* otra = gUltimaAvalada.load();
    if (!avalista || !asercionAvalPreparada_ || sinAval_ || !otra || otra == this ||
        gUltimaAvaladaHilo != std::this_thread::get_id() || otra->conninfo_ != conninfo_ || otra->esquema_.isEmpty() ||
        otra->transaccion_ || !otra->puedeConfiar())
        otra = nullptr;
    epoca_ = dbimpl::nextStamp();
    olvidarPropias();
    moverMarcas();
    catalogoTx_ = {};
    transaccion_ = true;
    esquemaEnTransaccion_ = false;
    puntos_.clear();
    transaccionDePunto_ = false;
    // The look stands as the last one left it: the check says whether it does, with the first wait.
    miradaHecha_ = true;
    enviada();
    const QByteArray conocido = resumen_.toUtf8(), suma = QByteArray::number(sumaMarcas());
    QByteArray esquemaOtra, conocidoOtra, sumaOtra;
    if (otra) {
        esquemaOtra = otra->esquema_.toUtf8();
        conocidoOtra = otra->resumen_.toUtf8();
        sumaOtra = QByteArray::number(otra->sumaMarcas());
    }
    const char* valores[] = {conocido.constData(), suma.constData(), esquemaOtra.constData(), conocidoOtra.constData(),
                             sumaOtra.constData()};
    const char* const comprobacion = otra ? "qnf22_asercion_aval" : "qnf22_asercion";
    const bool enviado = PQsendQueryParams(pg_, kComienzo, 0, nullptr, nullptr, nullptr, nullptr, 0) &&
                         PQsendQueryPrepared(pg_, comprobacion, otra ? 5 : 2, valores, nullptr, nullptr, 0) &&
                         PQflush(pg_) == 0;
    adelantadas_.push_back({nullptr, QByteArray(kComienzo)});
    adelantadas_.push_back({nullptr, QByteArray(comprobacion), true});
    {
        std::lock_guard<std::mutex> l(gAdelantadasMutex);
        conAdelantadas()[pg_] = this;
    }
    if (avalista) {
        if (antes && antes != this) antes->soltarAval(false);
        gAvalNumero = dbimpl::nextStamp();
        gAvalHilo = std::this_thread::get_id();
        avaladas_.clear();
        gAvalista.store(this);
        // Its marks checked with the transaction's own: a failure of that check fails the transaction, and
        // with it what that session answered from them (soltarAval).
        if (otra) {
            avaladas_.push_back(otra);
            otra->avalada_ = gAvalNumero;
        }
    }
    if (!enviado) {
        // What could not be sent fails the transaction at its first wait, as a write sent ahead would.
        if (PQstatus(pg_) == CONNECTION_BAD) {
            falloConexion();
            condenar(numero_, descripcion_);
        } else {
            condenar(SQLITE_ERROR, mensaje(PQerrorMessage(pg_)));
        }
    }
    return true;
}

bool Sesion::confiariaConTablas() const {
    return pg_ && !transaccion_ && asercionPreparada_ && puedeConfiar() && tablasSabidas_.leidas &&
           !tablasSabidas_.tablas.isEmpty() && tablasSabidas_.resumen == resumen_ && resumenCatalogo_ == resumen_;
}

bool Sesion::avalar(Sesion& otra) {
    if (gAvalista != this || &otra == this || !transaccion_ || confianzaRota_ || sinAval_ || numeroAdelantada_ != 0 ||
        perdida_ || !pg_ || PQstatus(pg_) != CONNECTION_OK || comienzoPendiente_ || comienzoEnCamino_ ||
        adelantadas_.size() >= kAdelantadas || otra.conninfo_ != conninfo_ || otra.esquema_.isEmpty())
        return false;
    if (!soltarLote() || !PQenterPipelineMode(pg_)) return false;
    enviada();
    const QByteArray esquema = otra.esquema_.toUtf8(), conocido = otra.resumen_.toUtf8(),
                     suma = QByteArray::number(otra.sumaMarcas());
    const char* valores[] = {esquema.constData(), conocido.constData(), suma.constData()};
    const bool enviado = avalPreparado_ ? PQsendQueryPrepared(pg_, "qnf22_aval", 3, valores, nullptr, nullptr, 0)
                                        : PQsendQueryParams(pg_, kAval, 3, nullptr, valores, nullptr, nullptr, 0);
    if (!enviado || PQflush(pg_) != 0) {
        // Not sent: the transaction fails at its next wait, as for a write sent ahead; the other session looks.
        if (PQstatus(pg_) == CONNECTION_BAD) {
            falloConexion();
            condenar(numero_, descripcion_);
        } else {
            condenar(SQLITE_ERROR, mensaje(PQerrorMessage(pg_)));
        }
        if (adelantadas_.empty()) PQexitPipelineMode(pg_);
        return false;
    }
    adelantadas_.push_back({nullptr, QByteArray("qnf22_aval"), false, true});
    {
        std::lock_guard<std::mutex> l(gAdelantadasMutex);
        conAdelantadas()[pg_] = this;
    }
    avaladas_.push_back(&otra);
    gUltimaAvalada.store(&otra);
    gUltimaAvaladaHilo = std::this_thread::get_id();
    return true;
}

bool Sesion::avaladaAhora() {
    Sesion* const avalista = gAvalista.load();
    if (!avalista || avalista == this || std::this_thread::get_id() != gAvalHilo) return false;
    // Checked already in this transaction: the answer stands until it ends.
    if (avalada_ == gAvalNumero) return miradaSana_;
    if (transaccion_ || !puedeConfiar() || !avalista->avalar(*this)) return false;
    avalada_ = gAvalNumero;
    return true;
}

void Sesion::soltarAval(bool confirmada) {
    if (gAvalista.load() == this) gAvalista.store(nullptr);
    // Unchecked (the transaction rolled back) or checked and found moved: the next mark is a look.
    if (!confirmada || confianzaRota_)
        for (Sesion* s : avaladas_) {
            s->miradaSana_ = false;
            s->avalada_ = 0;
        }
    avaladas_.clear();
}

bool Sesion::comprobarConfianza() {
    if (!adelantadas_.empty() && pg_) recogerAdelantadas();
    return !confianzaRota_;
}

bool Sesion::enviarComienzo() {
    Preparada* breve = miradaBrevePreparada();
    if (!breve || !pasoPreparado_ || comienzoPendiente_ || !PQenterPipelineMode(pg_)) return false;
    enviada();
    const QByteArray conocido = resumen_.toUtf8();
    const char* valores[] = {conocido.constData()};
    const bool enviado = PQsendQueryParams(pg_, kComienzo, 0, nullptr, nullptr, nullptr, nullptr, 0) &&
                         PQsendQueryPrepared(pg_, "qnf22_paso", 0, nullptr, nullptr, nullptr, 0) &&
                         PQsendQueryPrepared(pg_, breve->nombre.constData(), 1, valores, nullptr, nullptr, 0) &&
                         PQsendQueryPrepared(pg_, "qnf22_paso_fin", 0, nullptr, nullptr, nullptr, 0) &&
                         PQpipelineSync(pg_);
    comienzoEnCamino_ = true;
    // What could not be sent is found when the answers are read: BEGIN is then sent alone.
    (void)enviado;
    return true;
}

void Sesion::recibirComienzo() {
    if (!comienzoEnCamino_) return;
    comienzoEnCamino_ = false;
    vuelta();
    // BEGIN, the savepoint, the look, the savepoint's release: the look is the third query.
    PGresult* mirada = nullptr;
    leerTubo(pg_, 1, [&](PGresult* r, int, int consulta) {
        if (consulta == 2 && !mirada)
            mirada = r;
        else
            PQclear(r);
    });
    PQexitPipelineMode(pg_);
    const bool bien = mirada && PQresultStatus(mirada) == PGRES_TUPLES_OK;
    if (!bien && mirada && PQstatus(pg_) == CONNECTION_OK && PQtransactionStatus(pg_) == PQTRANS_INERROR)
        PQclear(esperarExec(pg_, "ROLLBACK TO SAVEPOINT qnf22_paso; RELEASE SAVEPOINT qnf22_paso"));
    auto respuesta = std::make_shared<Resultado>();
    respuesta->r = mirada;
    if (PQstatus(pg_) == CONNECTION_OK && PQtransactionStatus(pg_) == PQTRANS_INTRANS) {
        // The look read in the transaction's snapshot, or, when it failed, taken again now.
        mirar(bien ? std::move(respuesta) : nullptr);
        return;
    }
    // BEGIN did not take: alone, as without the look, which is taken again. A transaction that cannot
    // begin is the connection's loss: the action fails whole, and the next one connects anew.
    miradaHecha_ = false;
    if (PQstatus(pg_) == CONNECTION_OK && PQtransactionStatus(pg_) == PQTRANS_INERROR) PQclear(esperarExec(pg_, "ROLLBACK"));
    if (PQstatus(pg_) == CONNECTION_OK) {
        PGresult* r = esperarExec(pg_, kComienzo);
        const bool comenzada = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (comenzada) return;
    }
    falloConexion();
}

bool Sesion::transaccionAbierta() {
    limpiarError();
    recibirComienzo();
    if (transaccion_) return true;
    fallar(SQLITE_ERROR, QStringLiteral("No hay ninguna transacción en curso."));
    return false;
}

bool Sesion::confirmar() {
    if (!transaccionAbierta()) return false;
    // The store sent ahead before the transaction answers before the commit goes (normally it is in
    // already): a store that failed makes the commit a rollback.
    if (tienda_.enCamino && pg_ && !adelantadas_.empty() && adelantadas_.front().tienda) {
        adelantadas_.erase(adelantadas_.begin());
        tomarTienda();
        if (PQstatus(pg_) == CONNECTION_BAD) {
            falloConexion();
            condenar(numero_, descripcion_);
        }
        if (adelantadas_.empty()) {
            {
                std::lock_guard<std::mutex> l(gAdelantadasMutex);
                conAdelantadas().erase(pg_);
            }
            if (PQstatus(pg_) != CONNECTION_BAD) PQexitPipelineMode(pg_);
        }
    }
    if (numeroAdelantada_ != 0 && !perdida_) return terminarCondenada();
    if (!listo()) return false;
    epoca_ = dbimpl::nextStamp();
    miradaHecha_ = false;
    moverMarcas();
    enviada();
    // The writes sent ahead and the commit in one round trip: a failure among them fails it whole.
    PGresult* r = adelantadas_.empty() ? esperarExec(pg_, "COMMIT") : trasAdelantadas("COMMIT");
    if (numeroAdelantada_ != 0 && !perdida_ && PQstatus(pg_) == CONNECTION_OK) {
        PQclear(r);
        return terminarCondenada();
    }
    // COMMIT of a transaction the server had to abort answers ROLLBACK.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK && std::strcmp(PQcmdStatus(r), "COMMIT") == 0;
    if (!ok) {
        if (PQresultStatus(r) == PGRES_COMMAND_OK)
            fallar(SQLITE_ERROR, QStringLiteral("El servidor deshizo la transacción."));
        else
            fallo(r);
    }
    PQclear(r);
    if (PQstatus(pg_) == CONNECTION_BAD) perdida_ = true;
    if (ok || PQtransactionStatus(pg_) == PQTRANS_IDLE || perdida_) transaccion_ = false;
    // The transaction's own writes are the server's now: they leave the marks where the next look reads them.
    if (ok && !cuentaRota_)
        for (const int clave : escritasTx_) {
            const auto m = marcas_.find(clave);
            if (m != marcas_.end() && !contadasTx_.count(clave)) ++m->second;
        }
    // Writes committed without their count: the marks kept are not what the server holds now, and a check
    // against them would fail; the next transaction looks.
    if (ok && cuentaRota_ && !escritasTx_.empty()) miradaSana_ = false;
    if (!transaccion_) soltarAval(ok);
    olvidarPropias();
    if (!transaccion_) olvidarAdelantadas();
    if (!ok) esquemaDeshecho();
    return ok;
}

// A transaction that changed the schema undone: the columns and keys read inside it are gone with it.
void Sesion::esquemaDeshecho() {
    if (!esquemaEnTransaccion_) return;
    esquemaEnTransaccion_ = false;
    ++dbimpl::schemaGeneration;
    olvidarCatalogo();
}

bool Sesion::deshacer() {
    if (!transaccionAbierta()) return false;
    soltarAval(false);
    nuevaEpoca();
    olvidarPropias();
    transaccion_ = false;
    esquemaDeshecho();
    // A lost connection took the transaction with it: nothing of it stays, which is what was asked.
    if (perdida_ || !pg_ || PQstatus(pg_) == CONNECTION_BAD) {
        perdida_ = true;
        olvidarAdelantadas();
        // A store sent ahead of it went with the connection too, and the transaction's failure said so.
        if (tienda_.enCamino) tienda_ = {};
        return true;
    }
    // The writes sent ahead are answered before the rollback, which takes them back whatever they answer.
    // (A store sent ahead before the transaction, read only now and failed, was said by nothing in it: the
    // transaction ended, it is kept for the next use to say, see tomarTienda.)
    recogerAdelantadas();
    olvidarAdelantadas();
    return fijo("ROLLBACK");
}

namespace {
QByteArray nombreDePunto(const QString& nombre) {
    return '"' + nombre.toUtf8().replace('"', "\"\"") + '"';
}
}  // namespace

bool Sesion::guardarPunto(const QString& nombre) {
    if (!listo()) return false;
    const bool empieza = !transaccion_;
    if (empieza && !comenzar()) return false;
    if (!(empieza ? fijo(("SAVEPOINT " + nombreDePunto(nombre)).constData())
                  : adelantarFijo(("SAVEPOINT " + nombreDePunto(nombre)).constData()))) {
        if (empieza) deshacer();
        return false;
    }
    if (empieza) transaccionDePunto_ = true;
    puntos_.push_back(nombre);
    return true;
}

bool Sesion::liberarPunto(const QString& nombre) {
    if (!listo()) return false;
    const auto it = std::find(puntos_.rbegin(), puntos_.rend(), nombre);
    if (!transaccion_ || it == puntos_.rend()) {
        fallar(SQLITE_ERROR, QStringLiteral("no such savepoint: %1").arg(nombre));
        return false;
    }
    // The release of the savepoint that began the transaction is its commit.
    if (transaccionDePunto_ && it.base() - 1 == puntos_.begin()) return confirmar();
    if (!adelantarFijo(("RELEASE SAVEPOINT " + nombreDePunto(nombre)).constData())) return false;
    puntos_.erase(it.base() - 1, puntos_.end());
    return true;
}

bool Sesion::deshacerHastaPunto(const QString& nombre) {
    if (!listo()) return false;
    const auto it = std::find(puntos_.rbegin(), puntos_.rend(), nombre);
    if (!transaccion_ || it == puntos_.rend()) {
        fallar(SQLITE_ERROR, QStringLiteral("no such savepoint: %1").arg(nombre));
        return false;
    }
    if (!fijo(("ROLLBACK TO SAVEPOINT " + nombreDePunto(nombre)).constData())) return false;
    // The savepoint stays, those after it go. What was written after it is gone: no count of the
    // transaction's writes is trusted, and a schema changed after it is read again.
    puntos_.erase(it.base(), puntos_.end());
    cuentaRota_ = true;
    nuevaEpoca();
    if (esquemaEnTransaccion_) {
        ++dbimpl::schemaGeneration;
        olvidarCatalogo();
    }
    return true;
}

bool Sesion::adjuntar(const QString& esquema, const QString& alias) {
    if (!listo()) return false;
    const QByteArray e = esquema.toUtf8();
    const char* valores[] = {e.constData()};
    PGresult* r = esperarParams(pg_, "SELECT count(*) FROM pg_namespace WHERE nspname = $1", 1, nullptr, valores,
                               nullptr, nullptr, 0);
    const bool existe = PQresultStatus(r) == PGRES_TUPLES_OK && std::strcmp(PQgetvalue(r, 0, 0), "1") == 0;
    PQclear(r);
    if (!existe) {
        fallar(SQLITE_CANTOPEN,
               QStringLiteral("No se encuentra el esquema '%1' en el servidor '%2'.").arg(esquema, direccion()));
        return false;
    }
    alias_.insert(alias.toLower(), esquema);
    olvidarPreparadas();
    rechazadas_.clear();
    PQclear(esperarExec(pg_, "DEALLOCATE ALL"));
    return true;
}

bool Sesion::soltar(const QString& alias) {
    if (!listo()) return false;
    if (!alias_.remove(alias.toLower())) {
        fallar(SQLITE_ERROR, QStringLiteral("no such database: %1").arg(alias));
        return false;
    }
    olvidarPreparadas();
    rechazadas_.clear();
    PQclear(esperarExec(pg_, "DEALLOCATE ALL"));
    return true;
}

bool Sesion::cambiarEsquema(const QString& esquema, bool crear) {
    if (!listo()) return false;
    if (transaccion_ || !alias_.isEmpty()) {
        fallar(SQLITE_MISUSE, QStringLiteral("No se puede cambiar de esquema con una transacción en curso."));
        return false;
    }
    const QString nombre = u'"' + QString(esquema).replace(u'"', QStringLiteral("\"\"")) + u'"';
    // The statements kept prepared were made for the schema left; the search path moves only where the
    // schema is there (no row: it is not).
    QString sql = QStringLiteral("DEALLOCATE ALL; ");
    if (crear) sql += QStringLiteral("CREATE SCHEMA %1; ").arg(nombre);
    sql += QStringLiteral("SELECT pg_catalog.set_config('search_path', %1, false) FROM pg_namespace WHERE nspname = %2")
               .arg(literal(nombre + QStringLiteral(", qnf22")), literal(esquema));
    enviada();
    PGresult* r = PQexec(pg_, sql.toUtf8().constData());
    olvidarPreparadas();
    rechazadas_.clear();
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        fallo(r);
    else if (!ok)
        fallar(SQLITE_CANTOPEN,
               QStringLiteral("No se encuentra el esquema '%1' en el servidor '%2'.").arg(esquema, direccion()));
    PQclear(r);
    if (!ok) return false;
    esquema_ = esquema;
    ++dbimpl::schemaGeneration;
    olvidarCatalogo();
    resumenCatalogo_.clear();
    olvidarMarcas();
    ultimoId_ = 0;
    return true;
}

long long Sesion::copiar(const QString& tabla, const QStringList& columnas, const QByteArray& filas) {
    if (!listo()) return -1;
    if (comienzoPendiente_) {
        comienzoPendiente_ = false;
        if (!fijo(kComienzo)) return -1;
    }
    const auto nombre = [](const QString& n) { return u'"' + n.toLower().replace(u'"', QStringLiteral("\"\"")) + u'"'; };
    QStringList lista;
    for (const QString& c : columnas) lista << nombre(c);
    const QByteArray sql =
        QStringLiteral("COPY %1 (%2) FROM STDIN").arg(nombre(tabla), lista.join(QStringLiteral(", "))).toUtf8();
    // Every mark moves: the rows come past the statements' own account of what they write.
    nuevaEpoca();
    anotarEscrita();
    enviada();
    PGresult* r = PQexec(pg_, sql.constData());
    if (PQresultStatus(r) != PGRES_COPY_IN) {
        fallo(r);
        PQclear(r);
        return -1;
    }
    PQclear(r);
    const bool enviado = PQputCopyData(pg_, filas.constData(), int(filas.size())) == 1 && PQputCopyEnd(pg_, nullptr) == 1;
    long long hechas = -1;
    while ((r = PQgetResult(pg_)) != nullptr) {
        if (PQresultStatus(r) == PGRES_COMMAND_OK)
            hechas = std::strtoll(PQcmdTuples(r), nullptr, 10);
        else
            fallo(r);
        PQclear(r);
    }
    if (!enviado && hechas < 0 && numero_ == 0) fallo(nullptr);
    notarFilas({tabla}, hechas, true);
    return hechas;
}

bool Sesion::guionDeSentencias(const QStringList& sentencias) {
    if (!listo()) return false;
    anotarEscrita();
    QStringList partes;
    QSet<QString> funciones;
    const Catalogo c = catalogo();
    for (const QString& sql : sentencias) {
        const StatementInfo info = analyzeStatement(sql, SchemaLookup{});
        const Traduccion t = info.refusal.isEmpty() ? traducir(info.text, c) : Traduccion{};
        const QString error = !info.refusal.isEmpty() ? info.refusal : t.error;
        if (!error.isEmpty()) {
            fallar(SQLITE_ERROR, error);
            return false;
        }
        if (t.nada) continue;
        if (t.control != Traduccion::Ninguno || t.parametros > 0 || t.temporal) {
            fallar(SQLITE_MISUSE, QStringLiteral("La instrucción no cabe en un guion: %1").arg(sql));
            return false;
        }
        // The function of triggers of one body is made once in the script (a return's worksheet tables
        // carry some seventy triggers of four bodies).
        if (!t.funcion.isEmpty() && t.texto.startsWith(t.funcion + QStringLiteral(";\n"))) {
            if (funciones.contains(t.funcion)) {
                partes << t.texto.mid(t.funcion.size() + 2);
                continue;
            }
            funciones.insert(t.funcion);
        }
        partes << t.texto;
    }
    return partes.isEmpty() || guion(partes.join(QStringLiteral(";\n")));
}

PGconn* Sesion::conexionLibre() {
    if (!listo()) return nullptr;
    if (transaccion_ || comienzoPendiente_ || !pg_) {
        fallar(SQLITE_MISUSE, QStringLiteral("Hay una transacción en curso."));
        return nullptr;
    }
    enviada();
    return pg_;
}

// Whether what the open transaction's catalogue answered still stands: a statement of this process that
// changes a schema sets it to be asked again.
bool Sesion::catalogoVigente() {
    const unsigned generacion = dbimpl::schemaGeneration.load();
    if (generacion != generacion_) {
        generacion_ = generacion;
        olvidarCatalogo();
    }
    if (!transaccion_) catalogoTx_ = {};
    return transaccion_;
}

QStringList Sesion::tablas() {
    QStringList out;
    if (!listo()) return out;
    const bool guardar = catalogoVigente();
    if (guardar && catalogoTx_.tablasSabidas) return catalogoTx_.tablas;
    // The tables read under the digest a look that stands now read (the transaction's look, or one taken
    // just now outside a transaction): any change of the schema since they were read moved the digest.
    bool miradaVigente = transaccion_ ? miradaHecha_ : miradaReciente();
    // Outside a transaction, tables read before: the short look answers whether the digest stands, in a
    // statement the server runs in half the time of the catalogue's question (a return's check that it
    // is still there, at the start of each action). A schema dropped or changed meanwhile reads another
    // digest, and the question is asked.
    if (!transaccion_ && !miradaVigente && tablasSabidas_.leidas && !resumen_.isEmpty() &&
        tablasSabidas_.resumen == resumen_ && resumenCatalogo_ == resumen_ && miradaBrevePreparada()) {
        mirar();
        if (perdida_) return out;
        miradaVigente = miradaReciente();
    }
    if (tablasSabidas_.leidas && miradaVigente && !resumen_.isEmpty() && tablasSabidas_.resumen == resumen_ &&
        resumenCatalogo_ == resumen_) {
        if (guardar) {
            catalogoTx_.tablas = tablasSabidas_.tablas;
            catalogoTx_.tablasSabidas = true;
        }
        return tablasSabidas_.tablas;
    }
    const QByteArray e = esquema_.toUtf8();
    const char* valores[] = {e.constData()};
    // Prepared once for the session (planned anew, it costs more than it runs).
    static const char* const kTablas = kTablasDelEsquema;
    if (!tablasPreparada_) {
        PGresult* p = esperarPreparar(pg_, "qnf22_tablas", kTablas, 1, nullptr);
        tablasPreparada_ = PQresultStatus(p) == PGRES_COMMAND_OK;
        PQclear(p);
    }
    PGresult* r = tablasPreparada_ ? esperarPreparada(pg_, "qnf22_tablas", 1, valores, nullptr, nullptr, 0)
                                   : esperarParams(pg_, kTablas, 1, nullptr, valores, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        fallo(r);
        PQclear(r);
        return out;
    }
    for (int i = 0; i < PQntuples(r); ++i) out << QString::fromUtf8(PQgetvalue(r, i, 0));
    PQclear(r);
    std::stable_sort(out.begin(), out.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (guardar) {
        catalogoTx_.tablas = out;
        catalogoTx_.tablasSabidas = true;
    }
    // Read at the digest the catalogue stands under or later: a look that finds another digest forgets them.
    if (!resumen_.isEmpty() && resumenCatalogo_ == resumen_) tablasSabidas_ = {true, resumen_, out};
    return out;
}

QStringList Sesion::columnas(const QString& tabla) {
    if (!listo()) return {};
    const bool guardar = catalogoVigente();
    const QString clave = tabla.toLower();
    if (guardar) {
        const auto sabidas = catalogoTx_.columnas.constFind(clave);
        if (sabidas != catalogoTx_.columnas.cend()) return *sabidas;
    }
    const QStringList out = [&] {
        QStringList nombres;
        const auto& cols = columnasServidor(tabla);
        if (cols.empty()) return nombres;
        // The spelling of the text that made the table (its number read with its columns: no question to
        // the catalogue at each call).
        QHash<QString, QString> deletreo;
        if (const unsigned oid = oids_.value(clave)) ortografiaTabla(oid, &deletreo);
        for (const ColumnaServidor& c : cols) {
            // The row number the server keeps in place of SQLite's rowid is not one of the table's columns.
            if (c.identidad && c.nombre == u"rowid" && !deletreo.contains(c.nombre)) continue;
            nombres << deletreo.value(c.nombre, c.nombre);
        }
        return nombres;
    }();
    if (guardar && numero_ == 0 && PQstatus(pg_) == CONNECTION_OK) catalogoTx_.columnas.insert(clave, out);
    return out;
}

}  // namespace servidor

bool prepararServidor(const QString& conninfo, QString* error) {
    PGconn* pg = PQconnectdb(servidor::conninfoLibpq(conninfo).constData());
    const auto terminar = [&](const QString& causa) {
        if (error) *error = causa;
        PQfinish(pg);
        return causa.isEmpty();
    };
    if (!pg || PQstatus(pg) != CONNECTION_OK)
        return terminar(QStringLiteral("No se puede conectar con el servidor de base de datos '%1': %2")
                            .arg(servidor::direccionDe(servidor::conninfoLibpq(conninfo)),
                                 servidor::mensaje(pg ? PQerrorMessage(pg) : nullptr)));
    PQsetNoticeProcessor(pg, &servidor::callar, nullptr);
    const auto correr = [&](const QByteArray& guion) {
        PGresult* r = PQexec(pg, guion.constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        const QString causa = ok ? QString() : servidor::mensaje(PQresultErrorMessage(r));
        PQclear(r);
        return causa;
    };
    // Two desks preparing at once take turns.
    if (QString causa = correr("BEGIN; SELECT pg_advisory_xact_lock(2222022)"); !causa.isEmpty()) return terminar(causa);
    // A newer program's functions stay: this one would put older ones in their place.
    PGresult* r = PQexec(pg, "SELECT max(version::integer) FROM qnf22.instalacion WHERE version ~ '^[0-9]+$'");
    const int version = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && !PQgetisnull(r, 0, 0)
                            ? std::atoi(PQgetvalue(r, 0, 0))
                            : 0;
    const bool sinTabla = PQresultStatus(r) != PGRES_TUPLES_OK;
    PQclear(r);
    // A first preparation finds no table: the failed read ended the transaction, which begins again.
    if (sinTabla) {
        correr("ROLLBACK");
        if (QString causa = correr("BEGIN; SELECT pg_advisory_xact_lock(2222022)"); !causa.isEmpty()) return terminar(causa);
    }
    if (version > kVersionEsquemaServidor) {
        correr("ROLLBACK");
        return terminar(textoVersionServidor(servidor::direccionDe(servidor::conninfoLibpq(conninfo)), version));
    }
    const QByteArray n = QByteArray::number(kVersionEsquemaServidor);
    const QByteArray guion = QByteArray(servidor::kPreparacion) +
                             "INSERT INTO qnf22.instalacion (version, creada) SELECT '" + n +
                             "', to_char(now(), 'YYYY-MM-DD HH24:MI:SS') "
                             "WHERE NOT EXISTS (SELECT 1 FROM qnf22.instalacion);"
                             "UPDATE qnf22.instalacion SET version = '" + n +
                             "' WHERE CASE WHEN version ~ '^[0-9]+$' THEN version::integer < " + n + " ELSE true END;"
                             "COMMIT;";
    const QString causa = correr(guion);
    if (!causa.isEmpty()) correr("ROLLBACK");
    return terminar(causa);
}

quint64 vueltasServidor() { return servidor::gVueltas.load(std::memory_order_relaxed); }
quint64 sentenciasServidor() { return servidor::gEnviadas.load(std::memory_order_relaxed); }

void anticiparSesiones(const QString& conninfo, int cuantas) { servidor::anticipar(conninfo, cuantas); }

void olvidarSesionesAnticipadas() {
    olvidarComprobacionAnticipada();
    servidor::olvidarAnticipadas();
}

QString textoVersionServidor(const QString& direccion, int version) {
    return QStringLiteral("El servidor de la instalación (%1) fue preparado por una versión más nueva del programa "
                          "(esquema %2; este programa conoce hasta el %3): este puesto no puede escribir en él. "
                          "Instale en este puesto la versión del programa que usa el servidor.")
        .arg(direccion)
        .arg(version)
        .arg(kVersionEsquemaServidor);
}

}  // namespace platform::db
