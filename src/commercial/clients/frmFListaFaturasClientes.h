#pragma once

#include "commercial/suppliers/JanelaListaComercial.h"

#include <QDate>

class QLabel;

// The lines of one client document of the outside program: site, description, amount without
// VAT, VAT and total, as its table holds them. It only reads.
class frmFListaFaturasClientes final : public JanelaListaComercial
{
    Q_OBJECT
    Q_PROPERTY(QString tipodocumento MEMBER tipodocumento)
    Q_PROPERTY(qint64 ndocumento MEMBER ndocumento)
    Q_PROPERTY(qint64 cliente MEMBER cliente)
    Q_PROPERTY(QString nomecliente MEMBER nomecliente)
    Q_PROPERTY(QDate datadestedocumento MEMBER datadestedocumento)

public:
    enum Coluna { colObra = 3, colDescricao = 4, colSemIva = 6, colIva = 8, colTotal = 9 };

    explicit frmFListaFaturasClientes(QWidget *parent = nullptr);

    QString tipodocumento;
    qint64 ndocumento = 0;
    qint64 cliente = 0;
    QString nomecliente;
    QDate datadestedocumento;

    QLabel *Label1 = nullptr; // the client
    QLabel *Label2 = nullptr; // the document
    QLabel *Label4 = nullptr; // its date
    QLabel *Label3 = nullptr;
    CommandB *Cancelar = nullptr;

    bool Form_Load();
    void Carrega(const QString &filtro) override;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    bool m_carregado = false;
};
