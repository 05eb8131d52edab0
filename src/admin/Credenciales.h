#pragma once
// What proves a user, and how the administration database keeps it. A password (and the answer to the
// security question) is kept only as a salted, slow hash, checked by the program; a login is compared by
// the program too, the same way on files and on a server, never by a store's collation (a server's takes
// fullwidth letters, ligatures and invisible characters for the plain letters, the files' do not).
#include <QString>
#include <QStringList>

namespace platform::db {
class Connection;
}

namespace admin::credenciales {

// The iterations of PBKDF2-HMAC-SHA256 a new hash takes.
inline constexpr int kIteraciones = 600000;

// The stored form of a secret: "pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and hash in base64), of
// the secret as a login compares it (blanks at either end aside, letter case folded, as the stores
// compared the clear text) with a new random salt. The iterations travel with the value, so that a later
// build may raise them for new hashes and still check the old ones. Empty for a secret of blanks (which
// opens nothing).
QString cifrar(const QString& secreto);
// A secret as it is hashed and as a desk sends it to the server for its user's role: blanks at either end
// aside, Unicode NFC, letter case folded (so that the server's check and the program's agree).
QString formaClave(const QString& secreto);
// Several at once (the accounts of an installation kept in clear), on the machine's cores.
QStringList cifrar(const QStringList& secretos);
// Whether the secret is the one of a stored hash; the hashes are compared in constant time. False for a
// stored value that is no such hash (a password kept in clear is never compared).
bool verificar(const QString& secreto, const QString& guardado);
// Whether a value is a hash of that form (its iterations, salt and hash readable).
bool esCifrado(const QString& valor);
// The iterations a stored hash was made with; 0 when it is no hash.
int iteracionesDe(const QString& guardado);

// A login as the login compares it: blanks at either end aside, Unicode NFC, case folded.
QString formaLogin(const QString& login);
// A login as no two accounts may share it: besides, compatibility forms folded (NFKC: fullwidth letters,
// ligatures, superscripts) and every invisible character dropped, so that two logins a reader cannot
// tell apart, and a server's collation would take for one, are one.
QString formaUnica(const QString& login);
// The first character a login may not hold, named for the user ("U+200B"): a control or format
// character, a zero-width one, a soft hyphen, a filler or another drawn as nothing; empty when none.
QString caracterInvisible(const QString& login);

// Gives ADM_USUARIO its hash columns (USR_CLAVE_HASH, USR_RESPUESTA_HASH) when it lacks them, and
// replaces every password and security answer an earlier build kept in clear (USR_CLAVE, USR_RESPUESTA)
// by its hash, the clear columns emptied, in one transaction. On files the database is then written anew
// (VACUUM) and its log folded back and emptied, so that no copy of them stays in its files.
// Nothing is written when nothing is in clear. *cifradas (when given): the accounts changed. False with
// *error when the database refused; the transaction then changed nothing.
bool cifrarClavesEnClaro(platform::db::Connection& cn, int* cifradas = nullptr, QString* error = nullptr);

// The logins of ADM_USUARIO that two or more accounts share under formaUnica, each group as the user reads
// it ("'ana' (id 2) y 'ＡＮＡ' (id 3)"); empty when none, or when the table holds no logins. False with
// *error when the table cannot be read.
bool loginsQueSeConfunden(platform::db::Connection& cn, QStringList* grupos, QString* error = nullptr);

}  // namespace admin::credenciales

namespace admin::credenciales::pruebas {
// For the tests alone, which add and log in many users: the iterations new hashes take (0: kIteraciones
// again). Nothing of the program calls it, and no setting or variable of the environment reaches it.
void usarIteraciones(int iteraciones);
}  // namespace admin::credenciales::pruebas
