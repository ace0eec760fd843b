#pragma once

// The folder of a plan's task texts ("MD" beside the plan file) and the firm's model folder ("MD"
// beside the price database): one word-processing file per task, named by a prefix, a hyphen, the
// task's memorandum key and ".docx"; the changed text beside it ends in " - alterado.docx". No
// widgets.

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace memorandum {

inline const QString kNomePastaMD = QStringLiteral("MD");
inline const QString kTextoModelo = QStringLiteral("texto.docx");
inline const QString kPrefixoCriado = QStringLiteral("CRIADO-");
inline const QString kSufixoAlterado = QStringLiteral(" - alterado.docx");
inline const QString kExtensao = QStringLiteral(".docx");

// The text without its leading blanks, as keys and task names are compared.
QString semBrancosIniciais(const QString &texto);

// The MD folder beside a plan whose file lies in pastaPlano.
QString pastaMDPlano(const QString &pastaPlano);
// The model MD folder beside the price database at databasePath.
QString pastaMDModelo(const QString &caminhoBase);

// The files directly in an MD folder, read once: hidden and system files, subfolders and whatever
// is not a plain file take no part. Names are kept in case-blind order and compared in composed
// (NFC) form, so that a name typed on one system finds the file saved on another.
class ListagemMD
{
public:
    ListagemMD() = default;
    explicit ListagemMD(const QString &caminhoPasta);

    const QString &pasta() const { return m_pasta; }
    const QStringList &nomes() const { return m_nomes; }
    // The file name of the task text of that key: the first file, in name order, whose name after
    // its first hyphen (the whole name without one) is the key, its leading blanks removed, and
    // ".docx"; exact, case-sensitive. Empty when none.
    QString textoDaChave(const QString &chave) const;
    bool contem(const QString &nome) const;

private:
    QString m_pasta;
    QStringList m_nomes;
    QHash<QString, QString> m_porChave;
    QHash<QString, bool> m_presentes;
};

// Why a task's name cannot name its text file.
enum class NomeRecusado {
    Vazio,
    Caracteres,   // a folder separator, a control character or one of : * ? " < > |
    FimInvalido,  // ends in a dot or a blank
    Reservado,    // a name the file systems keep for devices (CON, NUL, COM1…)
    Comprido,     // over 255 bytes
};

struct NomeTexto
{
    QString ficheiro; // the file name, without folder
    std::optional<NomeRecusado> recusa;
};
// The name of the text this program makes for a task: "CRIADO-", the task's name with its leading
// blanks removed, ".docx"; refused when the name could not be a file directly in the MD folder.
NomeTexto nomeTextoCriado(const QString &nomeTarefa);
// The translated reason of a refusal.
QString razaoRecusa(NomeRecusado recusa);

// Makes the plan's MD folder as a copy of the model folder: copied whole into a temporary folder
// beside it first, then renamed, so that a copy cut short leaves no half-filled MD folder.
enum class CriacaoPasta { Criada, SemModelo, Falhou };
CriacaoPasta criaPastaMD(const QString &pastaMD, const QString &pastaModelo);

// A new task text, a copy of the model text. An existing file of that name is the task's text
// already and is linked, never overwritten.
enum class CriacaoTexto { Criado, Ligado, SemModelo, NomeInvalido, Falhou };
struct TextoCriado
{
    CriacaoTexto estado = CriacaoTexto::Falhou;
    QString ficheiro; // the file name, when there is one
    std::optional<NomeRecusado> recusa;
};
TextoCriado criaTextoTarefa(const QString &pastaMD, const QString &pastaModelo, const QString &nomeTarefa);

} // namespace memorandum
