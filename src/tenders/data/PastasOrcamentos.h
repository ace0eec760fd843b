#pragma once

// The budget folders of the tenders: one folder per tender in the budgets folder, named with the
// tender's state, its reference and the work ("2024.03.15-24012-Escola", "EO" after the date for
// errors and omissions, "Susp-", "T-AA-", "T-AB-", "T-AG-", "C-", "NR-", or nothing while the
// folder is new). The reference is the token right after the state prefix and is not followed by
// a digit, so 1234 never takes the folder of 11234.

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class PastasOrcamentos
{
public:
    enum class Estado { Nenhum, EmEntrega, ErrosOmissoes, Suspenso, TAA, TAB, TAG, Concluido, NaoRespondido };

    struct Nome
    {
        Estado estado = Estado::Nenhum;
        // The date of a dated name as written (10 characters, "yyyy.mm.dd") and as a date when
        // its characters form one.
        QString textoData;
        QDate data;
        // The name from the reference on: the reference, "-" and the work.
        QString resto;
        // A prefix that names a state in a way the list does not recognise ("SuSp-"): the
        // reference still follows it.
        bool prefixoDesconhecido = false;
    };

    // The parts of a folder name.
    static Nome Le(const QString &nome);
    // The name of a folder in a state: the date only counts for the two dated states.
    static QString Compoe(Estado estado, const QDate &data, const QString &resto);
    // Whether the name's reference token is ref.
    static bool temReferencia(const QString &nome, const QString &ref);
    // What the register's state column says of a name, before the delivery hour: the date, "EO/"
    // and the date, "Suspenso", "T-AA", "T-AB", "T-AG", "C", "NR"; empty for no state.
    static QString textoEstado(const Nome &nome);

    // A folder name that may be made in the budgets folder: one path component, no separator,
    // no control character and none of : * ? " < > |, not "." or "..".
    static bool nomeValido(const QString &nome);

    // The folder of a reference in the archive of old budgets (a stored path), two levels deep:
    // the first folder of a folder of it whose reference is ref; empty when there is none.
    static QString procuraArquivo(const QString &arquivo, const QString &ref);

    // The budgets folder as stored (a Windows path accepted, the trailing separator too); its
    // directories are listed once, sorted by name.
    explicit PastasOrcamentos(const QString &pastaOrcamentos);

    // Whether the folder could be listed.
    bool lida() const { return m_lida; }
    QString pasta() const { return m_pasta; }
    // The name of the first folder whose reference is ref; empty when there is none.
    QString Localiza(const QString &ref) const;
    // The whole path of a folder name of the budgets folder.
    QString caminho(const QString &nome) const;

private:
    QString m_pasta;
    QStringList m_nomes;
    QStringList m_restos; // each name from its reference on, parsed once
    // The first name whose reference token is a given run of digits, as most references are.
    QHash<QString, QString> m_porDigitos;
    bool m_lida = false;
};
