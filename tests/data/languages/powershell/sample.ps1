#Requires -Version 5.1
# Sync-Folders.ps1 - mirrors a source folder into a backup folder and logs the result.
# Comments hide code: "not a string", 'nor this', if else function 42

<#
.SYNOPSIS
    Copies new and changed files from a source to a target folder.
.DESCRIPTION
    Block comments run to the closing mark: "quotes" and 'apostrophes' are text here.
.EXAMPLE
    .\Sync-Folders.ps1 -Source C:\Data -Target D:\Backup -WhatIf
#>
[CmdletBinding(SupportsShouldProcess = $true)]
param (
    [Parameter(Mandatory = $true, Position = 0)]
    [ValidateScript({ Test-Path $_ -PathType Container })]
    [string] $Source,

    [Parameter(Mandatory)]
    [string] $Target,

    [ValidateRange(1, 64)]
    [int] $Threads = 4,

    [string[]] $Exclude = @('*.tmp', '*.bak', 'Thumbs.db'),

    [switch] $Force
)

Set-StrictMode -Version Latest
$ErrorActionPreference = 'Stop'
$script:copied = 0
$MaxSize = 512MB
$Ratio = 0.75
$Mask = 0x1F

# Keywords inside words stay plain: $ifCount, endless, Get-ForecastData, $process
$ifCount = 0
$process = Get-Process -Id $PID

function Write-Log {
    param ([string] $Message, [ValidateSet('Info', 'Warn', 'Error')] [string] $Level = 'Info')
    $stamp = Get-Date -Format 'yyyy-MM-dd HH:mm:ss'
    $line = "[$stamp] $($Level.ToUpper()): $Message"
    Add-Content -Path $env:TEMP\sync.log -Value $line
    if ($Level -eq 'Error') { Write-Error $Message } else { Write-Verbose $line }
}

function Get-RelativePath([string] $Root, [string] $Path) {
    return $Path.Substring($Root.TrimEnd('\').Length + 1)
}

function Test-Excluded {
    [OutputType([bool])]
    param ([System.IO.FileInfo] $File)
    foreach ($pattern in $Exclude) {
        if ($File.Name -like $pattern) { return $true }
    }
    return $false
}

if (-not (Test-Path -Path $Target)) {
    New-Item -ItemType Directory -Path $Target -Force:$Force | Out-Null
}

$files = Get-ChildItem -Path $Source -Recurse -File |
    Where-Object { -not (Test-Excluded $_) -and $_.Length -lt $MaxSize } |
    Sort-Object -Property FullName

$summary = @{
    Source  = $Source
    Target  = $Target
    Files   = $files.Count
    Started = [DateTime]::Now
}

foreach ($file in $files) {
    $relative = Get-RelativePath -Root $Source -Path $file.FullName
    $dest = Join-Path $Target $relative
    $destDir = Split-Path $dest -Parent
    try {
        if (-not (Test-Path $destDir)) { [void][System.IO.Directory]::CreateDirectory($destDir) }
        $existing = Get-Item -LiteralPath $dest -ErrorAction SilentlyContinue
        if ($existing -and $existing.LastWriteTime -ge $file.LastWriteTime) { continue }
        if ($PSCmdlet.ShouldProcess($dest, 'Copy')) {
            Copy-Item -LiteralPath $file.FullName -Destination $dest -Force
            $script:copied++
        }
    }
    catch [System.UnauthorizedAccessException] {
        Write-Log "Access denied: `"$relative`"" -Level Warn
    }
    catch {
        Write-Log ("Failed on {0}: {1}" -f $relative, $_.Exception.Message) -Level Error
    }
    finally {
        $ifCount++
    }
}

# Strings with escapes and quotes inside: a # is no comment in here
$tab = "col1`tcol2`n"
$quoted = 'it''s single-quoted, "double" inside, # no comment'
$doubled = "say ""hi"" to $($env:USERNAME)"
$path = "$Source\reports\${Target}.txt"

$report = @"
Sync finished at $(Get-Date)
  copied: $script:copied of $($summary.Files)
  # this line is text, not a comment; it's fine
"@

$template = @'
No $expansion here: "quotes" and 'apostrophes' stay text.
'@

switch -Regex ($report) {
    'copied: 0 ' { Write-Log 'Nothing to copy' ; break }
    default { Write-Output $report }
}

$i = 0
do {
    $i += 2
} until ($i -ge 10 -or $Ratio -gt 1)

while ($false) { break }
[Math]::Round($Ratio * $Mask, 2)
Write-Host $template -ForegroundColor Cyan
exit 0
