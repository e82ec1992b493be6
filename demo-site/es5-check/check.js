#!/usr/bin/env node
// Checks that the inline scripts of HTML pages run in the engine the Windows client's browser
// control has: ECMAScript 5 syntax only, and none of the later browser APIs it lacks.
//   node check.js PAGE.html...   prints each problem as FILE:LINE: what, exits 1 on any
// A page may still use a newer API after testing for it through window (window.fetch,
// window.crypto): only bare uses and the methods below are refused.
'use strict';

const fs = require('fs');
const acorn = require('acorn');

// Globals the engine does not have, or has under another name (crypto is msCrypto there).
const BANNED_GLOBALS = new Set([
  'AbortController', 'Intl', 'IntersectionObserver', 'Map', 'Promise', 'Proxy', 'Reflect',
  'ResizeObserver', 'Set', 'Symbol', 'TextDecoder', 'TextEncoder', 'URLSearchParams', 'WeakMap',
  'WeakSet', 'crypto', 'fetch', 'globalThis', 'queueMicrotask', 'requestIdleCallback',
  'structuredClone',
]);

// Functions of the built-in objects that came after ES5.
const BANNED_STATICS = {
  Array: ['from', 'of'],
  Math: ['cbrt', 'clz32', 'fround', 'hypot', 'imul', 'log10', 'log2', 'sign', 'trunc'],
  Number: ['EPSILON', 'isFinite', 'isInteger', 'isNaN', 'isSafeInteger', 'parseFloat', 'parseInt'],
  Object: ['assign', 'entries', 'fromEntries', 'getOwnPropertySymbols', 'is', 'setPrototypeOf',
           'values'],
  String: ['fromCodePoint', 'raw'],
};

// Members of any object that the engine lacks: later string and array methods, and the
// window's scroll position under its newer names (pageXOffset and pageYOffset serve).
const BANNED_MEMBERS = new Set([
  'codePointAt', 'endsWith', 'findIndex', 'findLast', 'flat', 'flatMap', 'includes', 'padEnd',
  'padStart', 'repeat', 'replaceAll', 'scrollX', 'scrollY', 'startsWith', 'trimEnd', 'trimStart',
]);

// The inline scripts of a page, each with the line it starts on.
function scriptsOf(html) {
  const scripts = [];
  const pattern = /<script\b([^>]*)>([\s\S]*?)<\/script\s*>/gi;
  let match;
  while ((match = pattern.exec(html)) !== null) {
    if (/\bsrc\s*=/.test(match[1])) {
      continue;
    }
    const start = match.index + match[0].indexOf('>') + 1;
    scripts.push({ text: match[2], line: html.slice(0, start).split('\n').length });
  }
  return scripts;
}

// Calls visit(node, parent, key) for every node under root.
function walk(node, parent, key, visit) {
  if (!node || typeof node.type !== 'string') {
    return;
  }
  visit(node, parent, key);
  for (const [childKey, child] of Object.entries(node)) {
    if (Array.isArray(child)) {
      child.forEach((item) => walk(item, node, childKey, visit));
    } else if (child && typeof child === 'object' && typeof child.type === 'string') {
      walk(child, node, childKey, visit);
    }
  }
}

// Names the script declares itself (variables, functions, parameters, caught errors).
function declaredNames(ast) {
  const names = new Set();
  walk(ast, null, null, (node) => {
    if (node.type === 'VariableDeclarator' && node.id.type === 'Identifier') {
      names.add(node.id.name);
    } else if (node.type === 'FunctionDeclaration' || node.type === 'FunctionExpression') {
      if (node.id) {
        names.add(node.id.name);
      }
      node.params.forEach((param) => names.add(param.name));
    } else if (node.type === 'CatchClause' && node.param) {
      names.add(node.param.name);
    }
  });
  return names;
}

// Whether an identifier stands for a value here, rather than naming a property or a label.
function isReference(node, parent, key) {
  if (!parent) {
    return true;
  }
  if (parent.type === 'MemberExpression' && key === 'property' && !parent.computed) {
    return false;
  }
  if (parent.type === 'Property' && key === 'key' && !parent.computed) {
    return false;
  }
  return !['LabeledStatement', 'BreakStatement', 'ContinueStatement'].includes(parent.type);
}

function checkScript(text, firstLine) {
  const problems = [];
  const at = (node) => firstLine + node.loc.start.line - 1;
  let ast;
  try {
    ast = acorn.parse(text, { ecmaVersion: 5, sourceType: 'script', locations: true });
  } catch (error) {
    const line = error.loc ? firstLine + error.loc.line - 1 : firstLine;
    return [{ line, what: `not ES5: ${error.message.replace(/ \(\d+:\d+\)$/, '')}` }];
  }
  const declared = declaredNames(ast);
  walk(ast, null, null, (node, parent, key) => {
    if (node.type === 'Identifier' && BANNED_GLOBALS.has(node.name) && !declared.has(node.name) &&
        isReference(node, parent, key)) {
      problems.push({ line: at(node), what: `${node.name} is missing from the engine` });
    }
    if (node.type !== 'MemberExpression' || node.computed) {
      return;
    }
    const member = node.property.name;
    const object = node.object.type === 'Identifier' ? node.object.name : null;
    if (object && (BANNED_STATICS[object] || []).includes(member)) {
      problems.push({ line: at(node), what: `${object}.${member} is missing from the engine` });
    } else if (BANNED_MEMBERS.has(member)) {
      problems.push({ line: at(node), what: `.${member} is missing from the engine` });
    }
  });
  return problems;
}

function checkPage(file) {
  const html = fs.readFileSync(file, 'utf8');
  const problems = [];
  for (const script of scriptsOf(html)) {
    for (const problem of checkScript(script.text, script.line)) {
      problems.push(`${file}:${problem.line}: ${problem.what}`);
    }
  }
  return problems;
}

function main(files) {
  if (files.length === 0) {
    console.error('usage: check.js PAGE.html...');
    return 2;
  }
  const problems = files.flatMap(checkPage);
  problems.forEach((problem) => console.log(problem));
  return problems.length === 0 ? 0 : 1;
}

process.exitCode = main(process.argv.slice(2));
