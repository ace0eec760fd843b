/*
 * Reads and writes the state, date and reference held in a folder name, and finds folders by
 * reference. Le splits a name and Compoe builds one; temReferencia, the constructor and
 * procuraArquivo all rest on Le, so a change in its parsing changes every search. The constructor
 * lists the budgets folder once, and Localiza answers from that list without going back to the
 * disk. procuraArquivo, in contrast, lists the archive's directories at each call.
 */
#include "tenders/data/PastasOrcamentos.h"

#include "platform/fs/StoredPath.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The rest of a name starts with the reference, not followed by a further digit.
bool pastasRestoComeca(const QString &resto, const QString &ref)
{
    // With ref "1234", "1234" and "1234-Escola" match but "12345-Escola" does not. The length test
    // comes before at(), which must not index past the end. An empty ref is refused first, because
    // startsWith would accept it for every name.
    return !ref.isEmpty() && resto.startsWith(ref) && (resto.length() == ref.length() || !resto.at(ref.length()).isDigit());
}

bool pastasComeca(const QString &nome, const char *prefixo, Qt::CaseSensitivity caso = Qt::CaseSensitive)
{
    return nome.startsWith(QLatin1String(prefixo), caso);
}

} // namespace

PastasOrcamentos::Nome PastasOrcamentos::Le(const QString &nome)
{
    Nome n;
    // Eleven characters are the ten of the date plus at least one more, which also keeps at(10)
    // below in range. A bare "2024.03.15" is therefore not dated and ends as a plain resto.
    if (nome.length() >= 11 && nome.at(4) == QLatin1Char('.')) {
        // A dated name: year, month and day in fixed places; a date that is no date still counts
        // as dated (long ago).
        n.textoData = nome.left(10);
        n.data = QDate(nome.mid(0, 4).toInt(), nome.mid(5, 2).toInt(), nome.mid(8, 2).toInt());
        // In "2024.03.15EO-24012-Escola", "EO" stands at 10 and the dash at 12, so resto starts at
        // 13; without the dash it starts at 12. mid() is used since position 12 may lie past the
        // end, where it gives an empty text.
        if (nome.mid(10, 2) == QLatin1String("EO")) {
            n.estado = Estado::ErrosOmissoes;
            n.resto = nome.mid(nome.mid(12, 1) == QLatin1String("-") ? 13 : 12);
        } else {
            n.estado = Estado::EmEntrega;
            n.resto = nome.mid(nome.at(10) == QLatin1Char('-') ? 11 : 10);
        }
        return n;
    }
    struct Prefixo
    {
        const char *texto;
        Estado estado;
    };
    static const Prefixo prefixos[] = {{"T-AA-", Estado::TAA}, {"T-AB-", Estado::TAB}, {"T-AG-", Estado::TAG},
                                       {"NR-", Estado::NaoRespondido}, {"C-", Estado::Concluido}};
    // These prefixes match in exact case and with their dash. None begins another, so their order
    // does not affect the result.
    for (const Prefixo &p : prefixos)
        if (pastasComeca(nome, p.texto)) {
            n.estado = p.estado;
            n.resto = nome.mid(int(qstrlen(p.texto)));
            return n;
        }
    if (pastasComeca(nome, "Susp", Qt::CaseInsensitive)) {
        const QString quatro = nome.left(4);
        const bool reconhecido = quatro == QLatin1String("Susp") || quatro == QLatin1String("susp")
                                 || quatro == QLatin1String("SUSP");
        // Only three spellings give the state. "SuSp-24012" keeps Estado::Nenhum and raises the
        // flag, yet its resto is still "24012", so a search by reference finds the folder.
        n.estado = reconhecido ? Estado::Suspenso : Estado::Nenhum;
        n.prefixoDesconhecido = !reconhecido;
        n.resto = nome.mid(nome.length() > 4 && nome.at(4) == QLatin1Char('-') ? 5 : 4);
        return n;
    }
    n.resto = nome;
    return n;
}

QString PastasOrcamentos::Compoe(Estado estado, const QDate &data, const QString &resto)
{
    // The two dated states need a valid date: an invalid QDate formats as an empty text, and the
    // name would then start with "-" or "EO-", which Le does not read as dated.
    const QString dia = data.toString(QStringLiteral("yyyy.MM.dd"));
    switch (estado) {
    case Estado::Nenhum: return resto;
    case Estado::EmEntrega: return dia + QLatin1Char('-') + resto;
    case Estado::ErrosOmissoes: return dia + QStringLiteral("EO-") + resto;
    case Estado::Suspenso: return QStringLiteral("Susp-") + resto;
    case Estado::TAA: return QStringLiteral("T-AA-") + resto;
    case Estado::TAB: return QStringLiteral("T-AB-") + resto;
    case Estado::TAG: return QStringLiteral("T-AG-") + resto;
    case Estado::Concluido: return QStringLiteral("C-") + resto;
    case Estado::NaoRespondido: return QStringLiteral("NR-") + resto;
    }
    return resto;
}

bool PastasOrcamentos::temReferencia(const QString &nome, const QString &ref)
{
    return pastasRestoComeca(Le(nome).resto, ref);
}

QString PastasOrcamentos::textoEstado(const Nome &nome)
{
    switch (nome.estado) {
    case Estado::Nenhum: return {};
    // The text as written is shown, not the QDate, so a date that does not exist still appears.
    case Estado::EmEntrega: return nome.textoData;
    case Estado::ErrosOmissoes: return QStringLiteral("EO/") + nome.textoData;
    case Estado::Suspenso: return QStringLiteral("Suspenso");
    case Estado::TAA: return QStringLiteral("T-AA");
    case Estado::TAB: return QStringLiteral("T-AB");
    case Estado::TAG: return QStringLiteral("T-AG");
    case Estado::Concluido: return QStringLiteral("C");
    case Estado::NaoRespondido: return QStringLiteral("NR");
    }
    return {};
}

bool PastasOrcamentos::nomeValido(const QString &nome)
{
    if (nome.trimmed().isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return false;
    for (const QChar c : nome)
        if (c.unicode() < 32 || c.unicode() == 127 || QStringLiteral("/\\:*?\"<>|").contains(c))
            return false;
    return true;
}

QString PastasOrcamentos::procuraArquivo(const QString &arquivo, const QString &ref)
{
    // A blank path must stop here, as a QDir made with an empty path means the current directory.
    if (arquivo.trimmed().isEmpty() || ref.isEmpty())
        return {};
    const QDir raiz(fs::localPath(arquivo));
    for (const QString &p : raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir sub(raiz.filePath(p));
        // Only second-level names are tested; a first-level folder is never a result itself.
        for (const QString &s : sub.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            if (temReferencia(s, ref))
                return sub.filePath(s);
    }
    return {};
}

PastasOrcamentos::PastasOrcamentos(const QString &pastaOrcamentos)
{
    if (pastaOrcamentos.trimmed().isEmpty())
        return;
    m_pasta = fs::localPath(pastaOrcamentos);
    const QDir dir(m_pasta);
    // On this return m_pasta is set but the lists stay empty, so Localiza finds nothing. Only
    // lida() tells this case from a missing reference.
    if (!dir.exists() || !QFileInfo(m_pasta).isReadable())
        return;
    m_nomes = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    m_restos.reserve(m_nomes.size());
    for (const QString &n : std::as_const(m_nomes)) {
        const QString resto = Le(n).resto;
        // Added for every name, with or without digits, so that an index in m_restos is the same
        // folder's index in m_nomes.
        m_restos << resto;
        int digitos = 0;
        while (digitos < resto.length() && resto.at(digitos).isDigit())
            ++digitos;
        // "24012-Escola" is stored under "24012". A later folder with the same digits does not
        // replace the first, which keeps this answer equal to that of a scan in name order.
        if (digitos > 0 && !m_porDigitos.contains(resto.left(digitos)))
            m_porDigitos.insert(resto.left(digitos), n);
    }
    m_lida = true;
}

QString PastasOrcamentos::Localiza(const QString &ref) const
{
    if (ref.isEmpty())
        return {};
    // For an all-digit ref, the whole leading run must equal it, which is just what the hash keys
    // hold. A ref such as "24012A" needs the scan below.
    if (std::all_of(ref.begin(), ref.end(), [](QChar c) { return c.isDigit(); }))
        return m_porDigitos.value(ref);
    for (qsizetype i = 0; i < m_nomes.size(); ++i) {
        if (pastasRestoComeca(m_restos.at(i), ref))
            return m_nomes.at(i);
    }
    return {};
}

QString PastasOrcamentos::caminho(const QString &nome) const
{
    return fs::joinPath(m_pasta, nome);
}
