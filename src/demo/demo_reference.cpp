/*
 * Writes a sample list of disease-classification headings into the folder as the records'
 * reference document in RTF. The table's entries are joined into one text, one entry per line,
 * converted with TextToRtf and written to a new file. A file that already has that name is never
 * opened for writing, so the clinic's own document is left untouched, and only a failure to create
 * or fully write the file throws.
 */
#include "demo/demo_reference.h"

#include "data/db_error.h"
#include "patients/records/reference_document.h"
#include "patients/records/rtf_text.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace tovra {
namespace {

/// Chapters with a few of their categories, as the tabular list heads them.
const char* const kHeadings[] = {
    "ICD-9-CM TABULAR LIST OF DISEASES (SAMPLE)",
    "",
    "1. INFECTIOUS AND PARASITIC DISEASES (001-139)",
    "001 Cholera",
    "003 Other salmonella infections",
    "011 Pulmonary tuberculosis",
    "034 Streptococcal sore throat and scarlet fever",
    "052 Chickenpox",
    "053 Herpes zoster",
    "070 Viral hepatitis",
    "2. NEOPLASMS (140-239)",
    "162 Malignant neoplasm of trachea, bronchus, and lung",
    "174 Malignant neoplasm of female breast",
    "185 Malignant neoplasm of prostate",
    "3. ENDOCRINE, NUTRITIONAL AND METABOLIC DISEASES, AND IMMUNITY DISORDERS (240-279)",
    "244 Acquired hypothyroidism",
    "250 Diabetes mellitus",
    "272 Disorders of lipoid metabolism",
    "4. DISEASES OF THE BLOOD AND BLOOD-FORMING ORGANS (280-289)",
    "280 Iron deficiency anemias",
    "5. MENTAL DISORDERS (290-319)",
    "296 Episodic mood disorders",
    "300 Anxiety, dissociative and somatoform disorders",
    "6. DISEASES OF THE NERVOUS SYSTEM AND SENSE ORGANS (320-389)",
    "345 Epilepsy and recurrent seizures",
    "346 Migraine",
    "366 Cataract",
    "382 Suppurative and unspecified otitis media",
    "7. DISEASES OF THE CIRCULATORY SYSTEM (390-459)",
    "401 Essential hypertension",
    "410 Acute myocardial infarction",
    "427 Cardiac dysrhythmias",
    "428 Heart failure",
    "8. DISEASES OF THE RESPIRATORY SYSTEM (460-519)",
    "460 Acute nasopharyngitis [common cold]",
    "486 Pneumonia, organism unspecified",
    "487 Influenza",
    "493 Asthma",
    "9. DISEASES OF THE DIGESTIVE SYSTEM (520-579)",
    "521 Diseases of hard tissues of teeth",
    "531 Gastric ulcer",
    "540 Acute appendicitis",
    "574 Cholelithiasis",
    "10. DISEASES OF THE GENITOURINARY SYSTEM (580-629)",
    "590 Infections of kidney",
    "599 Other disorders of urethra and urinary tract",
    "11. COMPLICATIONS OF PREGNANCY, CHILDBIRTH, AND THE PUERPERIUM (630-679)",
    "650 Normal delivery",
    "12. DISEASES OF THE SKIN AND SUBCUTANEOUS TISSUE (680-709)",
    "692 Contact dermatitis and other eczema",
    "13. DISEASES OF THE MUSCULOSKELETAL SYSTEM AND CONNECTIVE TISSUE (710-739)",
    "715 Osteoarthrosis and allied disorders",
    "724 Other and unspecified disorders of back",
    "14. CONGENITAL ANOMALIES (740-759)",
    "749 Cleft palate and cleft lip",
    "15. CERTAIN CONDITIONS ORIGINATING IN THE PERINATAL PERIOD (760-779)",
    "765 Disorders relating to short gestation and low birthweight",
    "16. SYMPTOMS, SIGNS, AND ILL-DEFINED CONDITIONS (780-799)",
    "780 General symptoms",
    "786 Symptoms involving respiratory system and other chest symptoms",
    "17. INJURY AND POISONING (800-999)",
    "813 Fracture of radius and ulna",
    "845 Sprains and strains of ankle and foot",
    "873 Other open wound of head",
};

}  // namespace

void WriteDemoReferenceDocument(const QString& folder)
{
    // Each entry of the table becomes one line of the document, in table order; the entries are
    // plain ASCII, so reading them as Latin-1 keeps every character.
    QStringList lines;
    for (const char* heading : kHeadings)
        lines << QString::fromLatin1(heading);
    QFile file(QDir(folder).filePath(kReferenceDocumentName));
    // NewOnly makes the open fail whenever the file already exists, so an existing document is
    // never truncated or overwritten, even when it appears between the caller's checks and this
    // call.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // A failed open on a file that exists is the expected case of a document already in place,
        // so it returns quietly; any other failure to open is reported with Qt's error text.
        if (file.exists())
            return;
        throw DbError(QStringLiteral("%1 cannot be written: %2").arg(file.fileName(), file.errorString()));
    }
    // The whole document is built in memory first, so the single write below either stores every
    // byte or is caught as short.
    const QByteArray rtf = TextToRtf(lines.join(u'\n'));
    // A write that stores fewer bytes than the RTF holds, or a flush that fails, is treated like a
    // failed open and throws DbError with the file name.
    if (file.write(rtf) != rtf.size() || !file.flush())
        throw DbError(QStringLiteral("%1 cannot be written: %2").arg(file.fileName(), file.errorString()));
}

}  // namespace tovra
