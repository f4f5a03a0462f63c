-- Tables and indexes of a Tovra clinic database.
--
-- Written in SQL that SQLite and PostgreSQL both run. Kinds of values:
--   * whole numbers, codes and yes/no flags: INTEGER;
--   * texts: TEXT;
--   * dates: TEXT in ISO form, "yyyy-MM-dd"; date-times "yyyy-MM-dd HH:mm:ss"; so they sort
--     and compare as text;
--   * MONEY (prices, amounts, payments, expenses): INTEGER holding CENTS, so that sums are
--     exact. 12.50 is stored as 1250;
--   * percentages and quantities, which may have decimals: REAL.
--
-- Keys are handed out by the program (the largest key plus one), so they are plain INTEGER
-- PRIMARY KEY columns. Columns that name a row of another table carry no REFERENCES
-- constraint: the clinic's data use 0 for "nothing chosen", and some deletes deliberately
-- leave rows behind (a deleted patient's medical records, the sub-categories of a deleted
-- expense category). They are indexed where lookups go through them.
--
-- The importer's work table PD is created and dropped by the import itself.

-- Location and login presets. 1: "1" once the default administrator's login was changed;
-- 2: database location mode; 3: server folder; 4: the default administrator's password;
-- 5: the database server's connection text.
CREATE TABLE settings (
    settingid INTEGER PRIMARY KEY,
    setting_value TEXT
);

-- The one row of clinic data.
CREATE TABLE setup (
    setup_clinic TEXT,
    setup_email TEXT,
    setup_phone TEXT,
    setup_state TEXT,
    setup_fax TEXT,
    setup_city TEXT,
    setup_country TEXT,
    setup_address TEXT,
    setup_zip TEXT,
    setup_clinic_start INTEGER,
    setup_clinic_end INTEGER,
    setup_consultation INTEGER,
    setup_patient_file_no INTEGER,
    setup_patient_file_prefix TEXT,
    setup_invoice_file_no INTEGER,
    setup_invoice_file_prefix TEXT,
    setup_show_reminder INTEGER
);

-- Consultation start times, the rows of the appointment board.
CREATE TABLE TIMINGS (
    timeId INTEGER PRIMARY KEY,
    time_value TEXT
);

-- Users who may log in: a login, a password hash, ten rights and a discount limit.
CREATE TABLE rights (
    rightsid INTEGER PRIMARY KEY,
    empid INTEGER,
    emp_login TEXT,
    emp_password TEXT,
    emp_discount REAL,
    emp_rights TEXT
);
CREATE UNIQUE INDEX rights_login ON rights (emp_login);
CREATE INDEX rights_employee ON rights (empid);

CREATE TABLE titles (
    titleid INTEGER PRIMARY KEY,
    title TEXT
);

-- 1 is a doctor, 3 an administrator.
CREATE TABLE designations (
    desigid INTEGER PRIMARY KEY,
    desig_name TEXT
);

-- Specialities; row 0 "None" stands for no speciality.
CREATE TABLE departments (
    deptid INTEGER PRIMARY KEY,
    dept_name TEXT
);

-- Doctors and staff. emp_rights is the place on the appointment board (1 to 8, 9 hidden).
CREATE TABLE employees (
    empId INTEGER PRIMARY KEY,
    emp_title INTEGER,
    emp_firstname TEXT,
    emp_lastname TEXT,
    emp_designation INTEGER,
    emp_dept INTEGER,
    emp_degree TEXT,
    emp_rights INTEGER,
    emp_status INTEGER,
    emp_date_created TEXT,
    emp_date_modified TEXT
);
CREATE INDEX employees_designation ON employees (emp_designation);
CREATE INDEX employees_dept ON employees (emp_dept);

CREATE TABLE diseases (
    diseaseid INTEGER PRIMARY KEY,
    disease_name TEXT,
    disease_status INTEGER,
    disease_date_created TEXT,
    disease_date_modified TEXT
);

-- The treatment catalogue; treat_price in cents.
CREATE TABLE treatments (
    treatId INTEGER PRIMARY KEY,
    treat_name TEXT,
    treat_price INTEGER,
    treat_parentId INTEGER,
    treat_status INTEGER,
    treat_date_created TEXT,
    treat_date_modified TEXT
);
CREATE INDEX treatments_speciality ON treatments (treat_parentId);

-- Insurance companies; row 1 "None" stands for no insurance.
CREATE TABLE patient_insurances (
    insid INTEGER PRIMARY KEY,
    ins_name TEXT,
    ins_phoneno TEXT,
    ins_fax TEXT,
    ins_address TEXT,
    ins_city TEXT,
    ins_zip TEXT,
    ins_state TEXT,
    ins_country INTEGER,
    ins_email TEXT,
    ins_contact_person TEXT,
    ins_mobileno TEXT,
    ins_notes TEXT,
    ins_status INTEGER,
    ins_date_created TEXT,
    ins_date_modified TEXT
);

-- Countries (rows whose locationid equals their countryid).
CREATE TABLE patient_nationality (
    locationid INTEGER PRIMARY KEY,
    location TEXT,
    countryid INTEGER
);

-- What an insurance company pays for a treatment; price in cents.
CREATE TABLE ins_price (
    treat_code INTEGER NOT NULL,
    ins_compid INTEGER NOT NULL,
    price INTEGER,
    ins_status INTEGER,
    PRIMARY KEY (treat_code, ins_compid)
);
CREATE INDEX ins_price_company ON ins_price (ins_compid);

-- The tree of expense categories; exp_parentid 0 is the top.
CREATE TABLE expense_category (
    exp_catid INTEGER PRIMARY KEY,
    exp_name TEXT,
    exp_parentid INTEGER,
    exp_status INTEGER
);
CREATE INDEX expense_category_parent ON expense_category (exp_parentid);

-- Patients. Rows registered at the appointment desk have no file number (NULL) until the
-- patient file is completed.
CREATE TABLE patient_details (
    patientid INTEGER PRIMARY KEY,
    patient_firstname TEXT,
    patient_lastname TEXT,
    patient_regno TEXT,
    patient_doctor INTEGER,
    patient_insurance INTEGER,
    patient_dob TEXT,
    patient_nationality INTEGER,
    patient_mobileno TEXT,
    patient_phoneno TEXT,
    patient_fax TEXT,
    patient_email TEXT,
    patient_address TEXT,
    patient_zip TEXT,
    patient_city TEXT,
    patient_sex INTEGER,
    patient_country INTEGER,
    patient_comments TEXT,
    patient_title INTEGER,
    patient_insurance_no TEXT,
    patient_state TEXT,
    patient_reference INTEGER,
    patient_employer TEXT,
    patient_emp_occupation TEXT,
    patient_emp_phone TEXT,
    patient_emp_address TEXT,
    patient_emp_zip TEXT,
    patient_emp_city TEXT,
    patient_image TEXT,
    patient_status INTEGER,
    patient_date_created TEXT,
    patient_date_modified TEXT,
    -- What the patient searches match: the full name, the mobile number and the file
    -- number, case-folded by Unicode's rules and joined by line breaks, written by the
    -- program with every patient row (PatientSearchText).
    patient_search TEXT
);
-- In name order with the search text: a patient search walks this index in the order it
-- lists the patients, testing the search text without reading the table, and stops once a
-- page of matches is found.
CREATE INDEX patient_details_name ON patient_details (patient_firstname, patient_lastname,
    patient_search);
CREATE INDEX patient_details_regno ON patient_details (patient_regno);
-- File numbers by length, then as text: the order of numbers, in which the next number is
-- found and the patient list is sorted.
CREATE INDEX patient_details_regno_length ON patient_details (length(patient_regno), patient_regno);
CREATE UNIQUE INDEX patient_details_regno_unique ON patient_details (patient_regno)
    WHERE patient_regno <> '';
CREATE INDEX patient_details_mobile ON patient_details (patient_mobileno);
CREATE INDEX patient_details_doctor ON patient_details (patient_doctor);
CREATE INDEX patient_details_insurance ON patient_details (patient_insurance);
-- By the month and day of birth ("MM-dd" of "yyyy-MM-dd"): today's birthdays.
CREATE INDEX patient_details_birthday ON patient_details (substr(patient_dob, 6, 5));

-- The highest id ever given to a row of a table whose ids must never come back after a
-- delete. A patient's medical records outlive the patient, so a new patient must not take
-- a deleted patient's id: new patient ids are above both the largest patientid present and
-- counter_last_id of 'patient_details', which records every id handed out.
CREATE TABLE id_counters (
    counter_table TEXT PRIMARY KEY,
    counter_last_id INTEGER NOT NULL
);

-- The diseases marked in a patient's file (diseaseid 0 when none is marked).
CREATE TABLE patient_diseases (
    patient_diseaseid INTEGER PRIMARY KEY,
    patientid INTEGER,
    diseaseid INTEGER
);
CREATE INDEX patient_diseases_patient ON patient_diseases (patientid);
CREATE INDEX patient_diseases_disease ON patient_diseases (diseaseid);

-- 1 male, 2 female.
CREATE TABLE sex (
    sexid INTEGER PRIMARY KEY,
    sex TEXT
);

-- Who refers patients to the clinic.
CREATE TABLE reference (
    reference_id INTEGER PRIMARY KEY,
    reference_name TEXT
);

CREATE TABLE pat_email (
    patientid INTEGER
);
CREATE INDEX pat_email_patient ON pat_email (patientid);

-- The classification that rx.rx_disease refers to.
CREATE TABLE rx_diseases (
    diseaseid INTEGER PRIMARY KEY,
    disease_parentid INTEGER,
    disease_code TEXT,
    disease_name TEXT,
    disease_status INTEGER
);
CREATE INDEX rx_diseases_parent ON rx_diseases (disease_parentid);

-- Medical records, one row per visit.
CREATE TABLE rx (
    rxId INTEGER PRIMARY KEY,
    rx_patient INTEGER,
    rx_doctor INTEGER,
    rx_complaints TEXT,
    rx_tests TEXT,
    rx_results TEXT,
    rx_treats TEXT,
    rx_pres TEXT,
    rx_diagnosis TEXT,
    rx_disease INTEGER,
    rx_visited_time TEXT,
    rx_date_created TEXT,
    rx_date_modified TEXT
);
CREATE INDEX rx_patient ON rx (rx_patient, rx_visited_time);
-- The visit list shows the newest visits first.
CREATE INDEX rx_visited ON rx (rx_visited_time);
CREATE INDEX rx_doctor ON rx (rx_doctor);

-- Treatment photos. The thumbnail viewer reads the columns by position: keep their order.
CREATE TABLE rxphotos (
    patientId INTEGER NOT NULL,
    Photo_dt TEXT,
    Notes TEXT,
    photopath TEXT,
    photonum INTEGER NOT NULL,
    PRIMARY KEY (patientId, photonum)
);

-- Appointments; app_time_from and app_time_to are TIMINGS.timeId, the latter one past the
-- last slot, and 0 for a past appointment whose time is no longer on the board.
-- app_start_time and app_end_time hold its clock times ("09:00", "09:30"), which a change
-- of the clinic hours keeps: the slots are renumbered, the times are not.
CREATE TABLE appointments (
    appId INTEGER PRIMARY KEY,
    app_patientId INTEGER,
    app_doctor INTEGER,
    app_time_from INTEGER,
    app_time_to INTEGER,
    app_date TEXT,
    app_status INTEGER,
    app_date_created TEXT,
    app_date_modified TEXT,
    app_start_time TEXT,
    app_end_time TEXT
);
CREATE INDEX appointments_date ON appointments (app_date);
CREATE INDEX appointments_doctor_date ON appointments (app_doctor, app_date);
CREATE INDEX appointments_patient ON appointments (app_patientId);

CREATE TABLE payment_modes (
    modeid INTEGER PRIMARY KEY,
    mode TEXT
);

CREATE TABLE payment_status (
    payment_statusid INTEGER PRIMARY KEY,
    payment_status TEXT
);

-- Invoices; inv_paid in cents, inv_discount in percent. An empty inv_number may repeat, any
-- other is unique.
CREATE TABLE invoices (
    inv_id INTEGER PRIMARY KEY,
    inv_number TEXT,
    inv_patientid INTEGER,
    inv_doctorid INTEGER,
    inv_insid INTEGER,
    inv_date TEXT,
    inv_modeid INTEGER,
    inv_madeby INTEGER,
    inv_discount REAL,
    inv_paid INTEGER,
    inv_notes TEXT,
    inv_status INTEGER,
    inv_datecreated TEXT,
    inv_datemodified TEXT
);
CREATE INDEX invoices_date ON invoices (inv_date);
CREATE INDEX invoices_patient ON invoices (inv_patientid);
CREATE INDEX invoices_number ON invoices (inv_number);
CREATE INDEX invoices_number_length ON invoices (length(inv_number), inv_number);
CREATE UNIQUE INDEX invoices_number_unique ON invoices (inv_number) WHERE inv_number <> '';
CREATE INDEX invoices_doctor ON invoices (inv_doctorid);
CREATE INDEX invoices_insurance ON invoices (inv_insid);
CREATE INDEX invoices_madeby ON invoices (inv_madeby);
-- The invoices not marked paid or paid in advance, the only ones that may still be owed
-- money, by date. A query picks it only when it states this condition as it stands here.
CREATE INDEX invoices_not_paid ON invoices (inv_date) WHERE inv_status IS NULL OR inv_status NOT IN (1, 4);

-- Treatment lines of an invoice; inv_price in cents.
CREATE TABLE inv_treatments (
    inv_transid INTEGER PRIMARY KEY,
    inv_id INTEGER,
    inv_treatid INTEGER,
    inv_qty REAL,
    inv_price INTEGER
);
-- With the amounts, so an invoice's lines are summed from the index alone.
CREATE INDEX inv_treatments_invoice ON inv_treatments (inv_id, inv_qty, inv_price);
CREATE INDEX inv_treatments_treatment ON inv_treatments (inv_treatid);

-- Payments of an invoice; inv_pay_pat (negative when paid back) and inv_pay_ins in cents.
CREATE TABLE inv_payments (
    inv_pay_id INTEGER PRIMARY KEY,
    inv_id INTEGER,
    inv_pay_date TEXT,
    inv_pay_notes TEXT,
    inv_pay_pat INTEGER,
    inv_pay_ins INTEGER,
    inv_pay_modeid INTEGER,
    inv_pay_madebyid INTEGER,
    inv_pay_date_created TEXT,
    inv_pay_date_modified TEXT
);
-- With the amounts, so an invoice's payments are summed from the index alone.
CREATE INDEX inv_payments_invoice ON inv_payments (inv_id, inv_pay_pat, inv_pay_ins);

-- The gross amount of each invoice, in cents.
CREATE TABLE inv_amounts (
    inv_id INTEGER PRIMARY KEY,
    inv_amount INTEGER
);

-- Expenses; exp_price (unit price) in cents.
CREATE TABLE expenses (
    expId INTEGER PRIMARY KEY,
    exp_category INTEGER,
    exp_details TEXT,
    exp_quantity REAL,
    exp_price INTEGER,
    exp_mode INTEGER,
    exp_date TEXT,
    exp_madeby INTEGER,
    exp_status INTEGER,
    exp_supplier TEXT,
    exp_date_created TEXT,
    exp_date_modified TEXT
);
CREATE INDEX expenses_date ON expenses (exp_date);
CREATE INDEX expenses_category ON expenses (exp_category);
CREATE INDEX expenses_status ON expenses (exp_status);

-- The split of an expense over employees; expenses_amount in cents.
CREATE TABLE expenses_details (
    expenses_detailid INTEGER PRIMARY KEY,
    expenses_id INTEGER,
    employee_id INTEGER,
    expenses_amount INTEGER,
    date_created TEXT,
    date_modified TEXT
);
CREATE INDEX expenses_details_expense ON expenses_details (expenses_id);
CREATE INDEX expenses_details_employee ON expenses_details (employee_id);

-- The last computed profit and loss statement; report_value in cents.
CREATE TABLE p_l_report (
    sl_no INTEGER PRIMARY KEY,
    report_description TEXT,
    report_value INTEGER
);

-- What each login made of each screen: the size it gave the window and the widths it gave
-- grid columns, as JSON ({"size": [w, h], "columns": {"grd_Patient": {"File #": 90}}}).
CREATE TABLE screen_layouts (
    layout_login TEXT NOT NULL,
    layout_screen TEXT NOT NULL,
    layout_value TEXT NOT NULL,
    PRIMARY KEY (layout_login, layout_screen)
);

-- One row: the layout version of this file (see schema.h).
CREATE TABLE schema_version (
    version INTEGER NOT NULL
);
