000100*****************************************************************
000200* Payroll summary: a sample for the COBOL words file.           *
000300* Fixed format: columns 1-6 hold sequence numbers, column 7 an  *
000400* indicator ("*" or "/" make the line a comment).               *
000500*****************************************************************
       IDENTIFICATION DIVISION.
       PROGRAM-ID. PAYSUM.
       AUTHOR. TINTORA SAMPLE.
       DATE-WRITTEN. 2024-03-01.
      /
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SOURCE-COMPUTER. X86-64.
       SPECIAL-NAMES.
           DECIMAL-POINT IS COMMA.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT EMPLOYEE-FILE ASSIGN TO "employees.dat"
               ORGANIZATION IS LINE SEQUENTIAL
               FILE STATUS IS WS-FILE-STATUS.
           SELECT REPORT-FILE ASSIGN TO 'payroll.txt'
               ORGANIZATION IS LINE SEQUENTIAL.

       DATA DIVISION.
       FILE SECTION.
       FD  EMPLOYEE-FILE.
       01  EMPLOYEE-RECORD.
           05  EMP-ID              PIC 9(6).
           05  EMP-NAME            PIC X(30).
           05  EMP-DEPT            PIC X(4).
           05  EMP-SALARY          PIC S9(7)V99 COMP-3.
           05  EMP-HOURS           PIC 9(3)V9.
       FD  REPORT-FILE.
       01  REPORT-LINE             PIC X(80).

       WORKING-STORAGE SECTION.
      * Switches and counters.
       01  WS-FILE-STATUS          PIC XX VALUE SPACES.
           88  WS-EOF              VALUE "10".
           88  WS-OK               VALUE "00".
       01  WS-COUNTERS.
           05  WS-READ-COUNT       PIC 9(5) COMP VALUE ZERO.
           05  WS-TOTAL-PAY        PIC S9(9)V99 VALUE 0.
           05  WS-OVERTIME-RATE    PIC 9V99 VALUE 1.50.
           05  WS-MAX-HOURS        PIC 999 VALUE 040.
       01  WS-DEPT-TABLE.
           05  WS-DEPT-ENTRY OCCURS 10 TIMES
                   INDEXED BY DEPT-IDX.
               10  WS-DEPT-CODE    PIC X(4).
               10  WS-DEPT-TOTAL   PIC S9(9)V99 COMP-3.
       01  WS-DISPLAY-PAY          PIC ZZZ,ZZZ,ZZ9.99-.
       01  WS-MESSAGE              PIC X(60)
           VALUE "Payroll ""summary"" -- the *> here is not a comment".
       01  WS-APOSTROPHE           PIC X(20) VALUE 'It''s done'.
       01  WS-HEX                  PIC X(2) VALUE X"0D0A".
       01  WS-DATE.
           05  WS-YEAR             PIC 9(4).
           05  WS-MONTH            PIC 99.
           05  WS-DAY              PIC 99.
       01  WS-FLAGS                PIC X VALUE LOW-VALUE.
       01  WS-BLANK-LINE           PIC X(80) VALUE ALL SPACES.

       LINKAGE SECTION.
       01  LK-RUN-MODE             PIC X.

       PROCEDURE DIVISION.
*-----  a "*" in column 1 is no comment in fixed form: only columns 1-6 are
       MAIN-PARA.
CHG024     PERFORM INIT-PARA
           PERFORM READ-PARA UNTIL WS-EOF
           PERFORM REPORT-PARA
           PERFORM CLOSE-PARA
           STOP RUN.

       INIT-PARA.
           OPEN INPUT EMPLOYEE-FILE
                OUTPUT REPORT-FILE
           IF NOT WS-OK
               DISPLAY "Cannot open employees.dat: " WS-FILE-STATUS
               MOVE 16 TO RETURN-CODE
               GOBACK
           END-IF
           MOVE FUNCTION CURRENT-DATE(1:8) TO WS-DATE
           INITIALIZE WS-DEPT-TABLE
           SET DEPT-IDX TO 1.

       READ-PARA.
           READ EMPLOYEE-FILE
               AT END
                   SET WS-EOF TO TRUE
               NOT AT END
                   ADD 1 TO WS-READ-COUNT
                   PERFORM PAY-PARA
           END-READ.

       PAY-PARA.
      *    Overtime is paid above WS-MAX-HOURS at the overtime rate.
           EVALUATE TRUE
               WHEN EMP-HOURS > WS-MAX-HOURS
                   COMPUTE WS-TOTAL-PAY ROUNDED = WS-TOTAL-PAY
                       + EMP-SALARY
                       + (EMP-HOURS - WS-MAX-HOURS) * WS-OVERTIME-RATE
                   ON SIZE ERROR
                       DISPLAY "Overflow for " EMP-ID
                   END-COMPUTE
               WHEN EMP-HOURS = ZERO
                   CONTINUE
               WHEN OTHER
                   ADD EMP-SALARY TO WS-TOTAL-PAY
           END-EVALUATE
           SEARCH WS-DEPT-ENTRY
               AT END
                   DISPLAY "Department table full"
               WHEN WS-DEPT-CODE(DEPT-IDX) = EMP-DEPT
                   ADD EMP-SALARY TO WS-DEPT-TOTAL(DEPT-IDX)
           END-SEARCH.

       REPORT-PARA.
           MOVE WS-TOTAL-PAY TO WS-DISPLAY-PAY
           STRING "Employees: " DELIMITED BY SIZE
                  WS-READ-COUNT DELIMITED BY SIZE
                  " total: " DELIMITED BY SIZE
                  WS-DISPLAY-PAY DELIMITED BY SIZE
                  INTO REPORT-LINE
           END-STRING
           WRITE REPORT-LINE AFTER ADVANCING 2 LINES
           PERFORM VARYING DEPT-IDX FROM 1 BY 1
                   UNTIL DEPT-IDX > 10
               IF WS-DEPT-CODE(DEPT-IDX) NOT = SPACES
                   DISPLAY WS-DEPT-CODE(DEPT-IDX) ": "
                           WS-DEPT-TOTAL(DEPT-IDX)
               END-IF
           END-PERFORM
           INSPECT WS-MESSAGE TALLYING WS-READ-COUNT FOR ALL "a"
           DISPLAY WS-MESSAGE *> a floating comment after code
           DISPLAY FUNCTION UPPER-CASE(WS-APOSTROPHE).

       CLOSE-PARA.
           CLOSE EMPLOYEE-FILE REPORT-FILE
           IF WS-READ-COUNT GREATER THAN 1000 OR WS-FLAGS = HIGH-VALUE
               DISPLAY "Large run" UPON CONSOLE
           END-IF.
      *> GnuCOBOL floating comments may also stand alone.
       END PROGRAM PAYSUM.
