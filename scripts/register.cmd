@echo off
rem Registers the libraries of this folder, or with /u removes the registration. Run it as an administrator.
setlocal
set "system=%windir%\SysWOW64"
if not exist "%system%\regsvr32.exe" set "system=%windir%\System32"
set "product=HKCR\Quorvane.Lattix"
set "folder=%~dp0"
set "folder=%folder:~0,-1%"

for %%f in (qvlattix.ocx qvprn32.dll qvmedt32.dll qvcurs32.dll) do (
    "%system%\regsvr32.exe" /s %1 "%folder%\%%f"
    if errorlevel 1 (
        echo regsvr32 failed on %%f.
        exit /b 1
    )
)

if /i "%1"=="/u" (
    "%system%\reg.exe" delete "%product%" /f
) else (
    "%system%\reg.exe" add "%product%\Version3\InstallDir" /ve /d "%folder%" /f
)
