@echo off
:: rotate-logs.bat - compresses old log files and keeps the newest ones.
:: Comments hide code: "not a string", if exist goto 42
REM Both comment forms work; rem is a command, so it can follow an ampersand.
setlocal EnableExtensions EnableDelayedExpansion

set "LOG_DIR=%~dp0logs"
set "ARCHIVE=%LOG_DIR%\archive"
set /a KEEP=7
set /a MAX_SIZE=10 * 1024 * 1024
set DRY_RUN=0
set "SEVEN_ZIP=%ProgramFiles%\7-Zip\7z.exe"

rem Keywords inside words stay plain: endif.txt, setup.cmd, call-home, gotoxy
if exist "%LOG_DIR%\setup.cmd" echo found setup.cmd, call-home and gotoxy

if "%~1"=="/?" goto :usage
if /i "%~1"=="--dry-run" (
    set DRY_RUN=1
    shift
)
if not "%~1"=="" set "LOG_DIR=%~f1"

if not exist "%LOG_DIR%" (
    echo Log folder "%LOG_DIR%" does not exist. 1>&2
    exit /b 2
)
if not exist "%ARCHIVE%" mkdir "%ARCHIVE%" || goto :fail

call :timestamp STAMP
echo [%STAMP%] rotating logs in %LOG_DIR% & rem keep at most %KEEP% archives

set /a COUNT=0
for /f "delims=" %%F in ('dir /b /o:-d "%LOG_DIR%\*.log" 2^>nul') do (
    set /a COUNT+=1
    if !COUNT! gtr %KEEP% (
        call :archive "%LOG_DIR%\%%F"
    ) else (
        echo keeping %%~nxF ^(!COUNT! of %KEEP%^)
    )
)

for %%S in ("%LOG_DIR%\*.log") do (
    if %%~zS geq %MAX_SIZE% echo %%~nxS is larger than %MAX_SIZE% bytes
)

for /l %%N in (1,1,3) do echo pass %%N
pushd "%ARCHIVE%" && (
    for /r %%A in (*.7z) do set "LAST=%%~tA"
    popd
)

if defined LAST echo newest archive from %LAST%
if %ERRORLEVEL% neq 0 goto :fail
echo done: %COUNT% files checked, dry run=%DRY_RUN%
endlocal & exit /b 0

:archive
rem %1 - the file to compress
setlocal
set "FILE=%~1"
set "NAME=%~n1"
if "%DRY_RUN%"=="1" (
    echo would archive "%FILE%"
    endlocal & goto :eof
)
if exist "%SEVEN_ZIP%" (
    "%SEVEN_ZIP%" a -t7z "%ARCHIVE%\%NAME%.7z" "%FILE%" >nul && del /q "%FILE%"
) else (
    copy /y "%FILE%" "%ARCHIVE%\" >nul && del /q "%FILE%"
)
endlocal
goto :eof

:timestamp  -- sets %1 to yyyy-MM-dd_HHmm
for /f "tokens=1-3 delims=/.- " %%a in ("%date%") do set "D=%%c-%%b-%%a"
set "T=%time: =0%"
set "%~1=%D%_%T:~0,2%%T:~3,2%"
goto :eof

:confirm
rem Asks before deleting; the answer lands in %ERRORLEVEL%.
choice /c YN /t 10 /d N /m "Delete archives older than %KEEP% days"
if errorlevel 2 (
    echo skipped cleanup
    goto :eof
)
set /p "REASON=Reason for the cleanup: "
forfiles /p "%ARCHIVE%" /m *.7z /d -%KEEP% /c "cmd /c del /q @path" 2>nul
if "!REASON!"=="" set "REASON=none given"
>>"%LOG_DIR%\cleanup.txt" echo %DATE% %TIME% cleanup: !REASON!
set /a "AGE=(%KEEP% * 24) %% 7, MASK=0x1F & 12"
echo cleanup done ^& logged, age=%AGE% mask=%MASK%
goto :eof

:usage
echo Usage: %~nx0 [--dry-run] [LOG_DIR]
echo   Keeps the newest %KEEP% logs; older ones go to "archive" (uses 7-Zip if found).
echo   Percent signs must be doubled: 100%% done.
exit /b 1

:fail
echo rotation failed with error %ERRORLEVEL% 1>&2
pause
exit /b 3
