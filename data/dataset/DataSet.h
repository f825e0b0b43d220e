#pragma once

#include "data/dataset/DataSetTypes.h"
#include "data/dataset/DeltaRecord.h"
#include "data/dataset/Field.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

namespace fb {
class Error;
}

namespace ds {

class Provider;

// An in-memory table with a cursor, edit states and a change log: what the
// records, lists and grids of the program work on. Rows come from a
// Provider (a query) and pending changes go back through it.
//
// Cursor rules: recNo() is 1-based over the visible records (filter and
// index applied); bof()/eof() are both true on an empty view; first() sets
// bof, moving next past the last record sets eof and stays on the last.
//
// Editing rules: edit()/insert()/append() fill an edit buffer that fields
// read and write; post() checks required fields, stores the buffer in the
// record and logs the change (nothing is logged when no value changed);
// cancel() drops the buffer. Deleting an inserted record that was never
// applied removes it from the log. As a client dataset does, moving the
// cursor while editing posts the record when a field was set and drops a
// new record nobody touched; deleting while editing drops the edit;
// close() does the same as moving: a changed record is posted (a refused
// post raises and leaves it open), an untouched one dropped. Whoever means
// to throw the typed values away cancels first. edit() on an empty dataset
// starts a new record.
//
// Errors the user can correct (required field, read-only field, wrong
// state, value that does not convert) are EUserException in Portuguese.
class DataSet : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(DataSet&)>;
    using FilterHandler = std::function<bool(DataSet&)>;  // current record; true keeps it
    using ReconcileHandler = std::function<void(DataSet&, const fb::Error& error, const DeltaRecord& delta,
                                                UpdateKind kind, ReconcileAction& action)>;

    // An opaque, stable reference to one record (survives sorting and filtering).
    using Bookmark = qint64;
    static constexpr Bookmark kNoBookmark = -1;

    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    QString name() const { return objectName(); }

    // --- fields --------------------------------------------------------------
    // Persistent fields are added before open (calculated ones always so);
    // data fields missing at open are created by the provider.
    Field& addField(const QString& fieldName, FieldType type, int size = 0, FieldKind kind = FieldKind::Data);
    int fieldCount() const;
    Field& field(int i) const;
    Field* findField(const QString& fieldName) const;  // case-insensitive
    Field& fieldByName(const QString& fieldName) const;  // throws EUserException "Campo %1 não encontrado."
    void clearFields();  // only while closed

    // --- provider and parameters --------------------------------------------
    void setProvider(Provider* provider);  // not owned
    Provider* provider() const { return m_provider; }
    void setParam(const QString& name, const QVariant& value);  // forwarded to the provider
    QVariant param(const QString& name) const;

    // --- open/close ---------------------------------------------------------
    void open();  // fetches through the provider; without one opens empty (fields must exist)
    void close();  // posts a changed record (see above), then drops records and the change log
    // Closes without posting, what was typed thrown away: for a dataset going
    // away, which must neither write nor raise.
    void closeDiscarding();
    bool active() const { return m_state != DataSetState::Inactive; }
    DataSetState state() const { return m_state; }
    void refresh();  // close and open again, keeping the current index and filter
    // Ends an edit as leaving the row does: posts a changed record (raising
    // ds::Abort when its after-post step refused it), drops an untouched one.
    void checkBrowseMode();

    // --- cursor --------------------------------------------------------------
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool bof() const;
    bool eof() const;
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const;  // visible records
    int recNo() const;  // 1-based, 0 when empty
    void setRecNo(int recNo);
    Bookmark bookmark() const;  // of the current record, kNoBookmark when empty
    bool bookmarkValid(Bookmark b) const;  // gotoBookmark can reach it now (not deleted, not filtered out)
    void gotoBookmark(Bookmark b);
    // Finds the first visible record whose fields equal the values (a single
    // QVariant for one field, else a QVariantList); text compared per options.
    bool locate(const QString& fieldNames, const QVariant& values, bool caseInsensitive = false,
                bool partialKey = false);
    QVariant lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields);

    // For views: visible rows are 0-based (row = recNo() - 1).
    Bookmark bookmarkAt(int row) const;  // kNoBookmark outside the rows
    int rowOf(Bookmark b) const;  // -1 when the record is not visible
    // Runs f with the fields reading visible row `row` instead of the
    // current record (the edit buffer when that row is being edited): no
    // events, the cursor does not move. Throws EUserException for a row
    // outside the view.
    void readRow(int row, const std::function<void()>& f) const;

    // --- editing -------------------------------------------------------------
    void edit();
    void insert();  // before the current record
    void append();  // at the end
    void post();
    void cancel();
    void deleteRecord();  // "Delete"
    bool modified() const { return m_modificado; }  // a field changed since edit/insert
    // A column the database changed by itself (a total a run stored): the
    // current record takes the value as read, in browse or in an edit,
    // without making it a change to write or to ask the user about.
    void valorDoBanco(Field& field, const QVariant& value);

    // --- change log ----------------------------------------------------------
    int changeCount() const;  // records with pending changes (deleted ones included)
    UpdateStatus updateStatus() const;  // of the current record
    bool logChanges() const { return m_logChanges; }
    void setLogChanges(bool v) { m_logChanges = v; }  // off: changes become the original values at once
    int applyUpdates(int maxErrors = -1);  // through the provider; returns the error count
    void cancelUpdates();  // drops every pending change
    void mergeChangeLog();  // accepts the pending changes as original values
    void revertRecord();  // drops the pending change of the current record
    QVector<Bookmark> deletedRecords() const;  // pending deletions, oldest first
    void undeleteRecord(Bookmark b);  // drops a pending deletion: the record is back

    // For providers: the pending changes in the order they must be written
    // (each with the record it belongs to), and the outcome of each.
    struct PendingChange {
        Bookmark record;
        DeltaRecord delta;
    };
    std::vector<PendingChange> pendingChanges() const;
    void changeApplied(Bookmark record);  // the record's values become its original values
    void changeCancelled(Bookmark record);  // reconcile "Cancel": the record returns to its original values
    ReconcileHandler onReconcileError;

    // For providers: loading rows. beginLoad() drops the records, each
    // appendLoaded() adds one unmodified record with values in field order
    // (data fields only), endLoad() applies index and filter and goes first.
    void beginLoad();
    void appendLoaded(const QVector<QVariant>& values);
    void endLoad();

    // --- order ---------------------------------------------------------------
    // "DEFAULT_ORDER" is the order the rows were loaded or appended in.
    struct IndexDef {
        QString name;
        QString fields;  // "A;B"
        QString descFields;  // fields of `fields` sorted descending
        bool caseInsensitive = false;
    };
    void setIndexFieldNames(const QString& fields);  // ";"-separated, ascending; "" = DEFAULT_ORDER
    QString indexFieldNames() const;
    void addIndex(const IndexDef& def);  // replaces one of the same name
    void deleteIndex(const QString& name);
    QVector<IndexDef> indexDefs() const { return m_indices; }
    void setIndexName(const QString& name);  // "" or "DEFAULT_ORDER" = default order
    QString indexName() const { return m_indexName; }

    // --- filters -------------------------------------------------------------
    // An expression of comparisons joined by AND/OR with parentheses:
    // FIELD op literal, op in = <> < > <= >=, literals 123, 1.5, 'text',
    // NULL; also FIELD IS [NOT] NULL. Compared by the field's type.
    void setFilter(const QString& expression);  // throws EUserException when it does not parse
    QString filter() const { return m_filtroTexto; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtrado; }
    FilterHandler onFilterRecord;  // used together with the expression when filtered

    // --- display -------------------------------------------------------------
    void disableControls();
    void enableControls();  // the outermost call emits layoutReset()
    bool controlsDisabled() const { return m_controlesDesligados > 0; }
    void setAutoEdit(bool v) { m_autoEdit = v; }  // views may start an edit by typing
    bool autoEdit() const { return m_autoEdit; }

    // --- events (one handler each, as forms wire them) ----------------------
    Handler beforeOpen, afterOpen, beforeClose, afterClose;
    Handler beforeInsert, afterInsert, onNewRecord;
    Handler beforeEdit, afterEdit;
    Handler beforePost, afterPost;
    Handler beforeCancel, afterCancel;
    Handler beforeDelete, afterDelete;
    Handler beforeScroll, afterScroll;
    Handler onCalcFields;  // computes calculated fields of the current record

    // Internal, for Field: value of field i in the current record or edit buffer.
    QVariant valorCampo(int i) const;
    QVariant valorAntigo(int i) const;
    void gravarCampo(Field& field, const QVariant& value);
    void exibicaoAlterada();  // a field's label, width, format or visibility changed

signals:
    void stateChanged();
    void scrolled();  // current record changed
    void recordChanged(int row);  // values of one visible row (0-based) changed
    void layoutReset();  // records, order, filter or fields changed

private:
    void inserir(bool noFim);
    void trocarOrdem(const QString& campos, const QString& nomeIndice);

    struct Impl;
    std::unique_ptr<Impl> d;
    std::vector<std::unique_ptr<Field>> m_campos;
    Provider* m_provider = nullptr;
    DataSetState m_state = DataSetState::Inactive;
    bool m_modificado = false;
    bool m_logChanges = true;
    bool m_autoEdit = true;
    bool m_filtrado = false;
    QString m_filtroTexto;
    QString m_indexName;
    QVector<IndexDef> m_indices;
    int m_controlesDesligados = 0;
};

}  // namespace ds
