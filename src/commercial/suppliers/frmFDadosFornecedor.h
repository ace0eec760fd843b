#pragma once

#include "common/ChildWindow.h"
#include "common/gravacao/MensagemGravacao.h"
#include "platform/db/LoadedRecord.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Database;
class Value;
}

class CommandB;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The master data of one supplier, or of one client, or a new one. "Preencher" fills name,
// address, postal code, e-mail and telephone from the taxpayer-number lookup service. A new
// record takes the next code; a taxpayer number is kept without spaces and never repeats another
// record's. A new supplier whose number a potential supplier holds takes that one's specialties
// and e-mail addresses, and the potential supplier goes, in the same transaction.
class frmFDadosFornecedor final : public ChildWindow
{
    Q_OBJECT
    // The code edited, 0 for a new record; after a new record is saved, its code.
    Q_PROPERTY(qint64 NFornecedor MEMBER NFornecedor)
    Q_PROPERTY(bool ECliente MEMBER ECliente)
    // Set by openers whose record must not be filled from the service.
    Q_PROPERTY(bool PesquisaDesligada MEMBER PesquisaDesligada)

public:
    explicit frmFDadosFornecedor(QWidget *parent = nullptr);

    qint64 NFornecedor = 0;
    bool ECliente = false;
    bool PesquisaDesligada = false;

    QLineEdit *Text1 = nullptr;  // name
    QLineEdit *Text2 = nullptr;  // address, three lines
    QLineEdit *Text3 = nullptr;
    QLineEdit *Text4 = nullptr;
    QLineEdit *Text5 = nullptr;  // postal code
    QLineEdit *Text6 = nullptr;  // bank account
    QLineEdit *Text7 = nullptr;  // taxpayer number
    QLineEdit *Text9 = nullptr;  // e-mail
    QLineEdit *Text10 = nullptr; // telephone
    QLineEdit *Text11 = nullptr; // mobile
    QLineEdit *Text12 = nullptr; // fax
    QGroupBox *Frame1 = nullptr; // the licence
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QLineEdit *Text13 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;
    CommandB *CommandB1 = nullptr;      // "Preencher"
    CommandB *Especialidades = nullptr; // "Outros Dados"

    // Reads the record; false when the window must not open (the user was told why).
    bool Form_Load();
    void Ok_Click();
    void Cancelar_Click();
    void CommandB1_Click();
    void Especialidades_Click();
    void Option_Click();
    // Whether Aceitar saved.
    bool gravado() const { return m_gravado; }

protected:
    // Openers through the registry set the properties first: the record is read as it shows.
    void showEvent(QShowEvent *evento) override;

private:
    QString tabela() const;
    QString campoCodigo() const;
    QString campoNome() const;
    bool GravaNovo();
    // Writes what the user changed in the record read, checked against it; false when nothing
    // was written (the user was told why, and a record another user changed is shown again).
    bool GravaExistente();
    // Reads the record into the boxes; false when it is gone (the user was told).
    bool MostraRegisto();
    std::vector<std::pair<QLineEdit *, QString>> CaixasCampos() const;
    std::vector<MensagemGravacao::Campo> CamposMostrados() const;
    QString TextoRepetido(const QString &outro) const;
    // The record of another code whose taxpayer number, without spaces, is numero; its name.
    std::optional<QString> NumeroRepetido(db::Database &base, const QString &numero) const;
    // The read NumeroRepetido makes, for a save that says it ahead.
    db::AheadRead LeituraNumeros(db::Database &base) const;
    void AvisaRepetido(const QString &outro) const;
    // The write in one transaction, after the taxpayer-number check; false when nothing was
    // written (the user was told why).
    bool Grava(const std::function<void(db::Database &, const QString &numero)> &escreve);
    // The licence fields of a supplier, when the table has them.
    void AcrescentaLicenca(db::Database &base, QStringList &campos, std::vector<db::Value> &valores) const;

    bool m_carregado = false;
    bool m_novo = false;
    bool m_gravado = false;
    db::LoadedRecord m_registo; // the record as read
};
