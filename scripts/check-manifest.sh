#!/usr/bin/env bash
# Validates the course-platform package's manifest against the SCORM 1.2 schemas that the
# package carries beside it:   scripts/check-manifest.sh [PACKAGE.zip]
set -euo pipefail
# The package as the caller names it, before the directory changes.
zip=$(realpath "${1:-$(dirname "$0")/../build/web/c2_obliczenia-scorm12.zip}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$zip")
# One schema that brings in the three namespaces a SCORM 1.2 manifest uses.
cat > "$work/scorm12.xsd" <<'XSD'
<?xml version="1.0"?>
<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <xsd:import namespace="http://www.imsproject.org/xsd/imscp_rootv1p1p2" schemaLocation="imscp_rootv1p1p2.xsd"/>
  <xsd:import namespace="http://www.adlnet.org/xsd/adlcp_rootv1p2" schemaLocation="adlcp_rootv1p2.xsd"/>
  <xsd:import namespace="http://www.imsglobal.org/xsd/imsmd_rootv1p2p1" schemaLocation="imsmd_rootv1p2p1.xsd"/>
</xsd:schema>
XSD
# The IMS file ims_xml.xsd draws a namespace warning from libxml2; the verdict is the status.
status=0
(cd "$work" && xmllint --noout --schema scorm12.xsd imsmanifest.xml) 2>"$work/said" || status=$?
grep -v -e "ims_xml.xsd" -e "^filename=ims_xml" -e '^ *\^$' "$work/said" >&2 || true
exit "$status"
