// SPDX-License-Identifier: MIT
// Validates bills of materials: each FILE.cdx.json against the CycloneDX 1.6
// JSON schema, through the validator of the format's maintainers
// (@cyclonedx/cyclonedx-library), then its package URLs by the purl
// library (each must read back to itself) and its licence expressions by an
// SPDX expression parser; each FILE.spdx.json against the fields SPDX 2.3
// requires of a document, a package and its files, its licence expressions
// likewise. Prints each problem with the file it is in and exits 1 on any.
//
//   node validate.mjs FILE...      (after `npm ci` in this directory)
import { readFileSync } from 'node:fs';
import * as CDX from '@cyclonedx/cyclonedx-library';
import { PackageURL } from 'packageurl-js';
import parseSpdx from 'spdx-expression-parse';

const problems = [];
const problem = (file, text) => problems.push(`${file}: ${text}`);

function checkExpression(file, where, expression) {
  try {
    parseSpdx(expression);
  } catch (error) {
    problem(file, `${where}: "${expression}" is no SPDX licence expression (${error.message})`);
  }
}

async function checkCycloneDx(file, text) {
  // The format version the documents declare.
  const validator = new CDX.Validation.JsonValidator("1.6");
  const errors = await validator.validate(text);
  if (errors !== null) {
    problem(file, `not valid CycloneDX 1.6: ${JSON.stringify(errors)}`);
  }
  const bom = JSON.parse(text);
  const all = [bom.metadata?.component, ...(bom.components ?? [])].filter(Boolean);
  for (const component of all) {
    for (const licence of component.licenses ?? []) {
      if (licence.expression !== undefined) {
        checkExpression(file, `${component.name}'s licence`, licence.expression);
      }
    }
    if (component.purl !== undefined) {
      let again;
      try {
        again = PackageURL.fromString(component.purl).toString();
      } catch (error) {
        problem(file, `${component.name}: ${component.purl} is no package URL (${error.message})`);
        continue;
      }
      if (again !== component.purl) {
        problem(file, `${component.name}: ${component.purl} reads back as ${again}`);
      }
    }
  }
}

function checkSpdx(file, text) {
  const doc = JSON.parse(text);
  const need = (object, fields, where) => {
    for (const field of fields) {
      if (object[field] === undefined) problem(file, `${where} lacks ${field}`);
    }
  };
  need(doc, ['spdxVersion', 'dataLicense', 'SPDXID', 'name', 'documentNamespace',
    'creationInfo', 'packages', 'files', 'relationships'], 'the document');
  if (doc.spdxVersion !== 'SPDX-2.3') problem(file, `spdxVersion is ${doc.spdxVersion}`);
  if (doc.dataLicense !== 'CC0-1.0') problem(file, 'dataLicense must be CC0-1.0');
  if (doc.SPDXID !== 'SPDXRef-DOCUMENT') problem(file, 'the document is not SPDXRef-DOCUMENT');
  need(doc.creationInfo ?? {}, ['created', 'creators'], 'creationInfo');
  if (!/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/.test(doc.creationInfo?.created ?? '')) {
    problem(file, `created is not a UTC time: ${doc.creationInfo?.created}`);
  }
  const ids = new Set(['SPDXRef-DOCUMENT']);
  const identify = (element, where) => {
    if (!/^SPDXRef-[A-Za-z0-9.-]+$/.test(element.SPDXID ?? '')) {
      problem(file, `${where}: bad SPDXID ${element.SPDXID}`);
    }
    if (ids.has(element.SPDXID)) problem(file, `${where}: SPDXID ${element.SPDXID} twice`);
    ids.add(element.SPDXID);
  };
  for (const pkg of doc.packages ?? []) {
    need(pkg, ['SPDXID', 'name', 'versionInfo', 'downloadLocation', 'filesAnalyzed',
      'packageVerificationCode', 'licenseConcluded', 'licenseDeclared', 'copyrightText'],
    `package ${pkg.name}`);
    identify(pkg, `package ${pkg.name}`);
    checkExpression(file, `package ${pkg.name}`, pkg.licenseDeclared);
  }
  for (const entry of doc.files ?? []) {
    need(entry, ['fileName', 'SPDXID', 'checksums', 'licenseConcluded', 'copyrightText'],
      `file ${entry.fileName}`);
    identify(entry, `file ${entry.fileName}`);
    if (!entry.fileName?.startsWith('./')) problem(file, `${entry.fileName} does not start with ./`);
    if (!(entry.checksums ?? []).some((sum) => sum.algorithm === 'SHA1')) {
      problem(file, `file ${entry.fileName} has no SHA1 checksum`);
    }
    checkExpression(file, `file ${entry.fileName}`, entry.licenseConcluded);
  }
  for (const relation of doc.relationships ?? []) {
    for (const end of [relation.spdxElementId, relation.relatedSpdxElement]) {
      if (!ids.has(end)) problem(file, `a relationship names ${end}, which is not in the document`);
    }
  }
}

const files = process.argv.slice(2);
if (files.length === 0) {
  console.error('usage: node validate.mjs FILE.cdx.json|FILE.spdx.json...');
  process.exit(2);
}
for (const file of files) {
  const text = readFileSync(file, 'utf8');
  if (file.endsWith('.cdx.json')) {
    await checkCycloneDx(file, text);
  } else if (file.endsWith('.spdx.json')) {
    checkSpdx(file, text);
  } else {
    problem(file, 'neither .cdx.json nor .spdx.json');
  }
}
for (const line of problems) console.error(line);
if (problems.length > 0) process.exit(1);
console.log(`valid: ${files.join(' ')}`);
