// The worksheet printed from the page: #print lays out the same lesson
// document as the command line's sheet, the answer key or the students'
// blank sheet, and Chromium's print to PDF of it is one page for every
// built-in figure, holding the questions and the table; the Spanish page and
// its numbers panel speak Spanish only, with decimal commas.
//
//   FRACTALES_BINARY=build/fractales FRACTALES_WEB_PAGE=build-web/page node --test tests/web/print.test.mjs

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";

import {
  binary,
  browser,
  kDevices,
  kLanguageCodes,
  kOnTheTitles,
  languageFileTexts,
  openGallery,
  usePageAndBrowser,
} from "./page_harness.mjs";

usePageAndBrowser();

// Words of the English lesson that no Spanish text has.
const kEnglishWords = /\b(the|order|drawn|exact|note|multiplied|tends|segments|perimeter|area|answer|limit)\b/i;

// The page showing figure `figure`'s first order, its program ready to be asked.
async function pageAtFigure(language, figure) {
  const { page, log } = await openGallery(kDevices.projector, `?speed=max&lang=${language}`, language);
  await page.click("#screen", kOnTheTitles);
  await page.keyboard.press(String(figure));
  await page.waitForFunction((f) => Module.numbers.figure() === f && Module.numbers.lessonDocument(f), figure);
  return { page, log };
}

// The sheet as Chromium prints it: its pages and its text, through poppler.
async function printed(page, choice, paper = "A4") {
  await page.selectOption("#print-choice", choice);
  await page.selectOption("#print-paper", paper);
  await page.evaluate(() => {
    window.printed = 0;
    window.print = () => window.printed++;
  });
  await page.click("#print");
  assert.equal(await page.evaluate(() => window.printed), 1, "the browser was asked to print");
  const file = join(mkdtempSync(join(tmpdir(), "fractales-print-")), "sheet.pdf");
  writeFileSync(file, await page.pdf({ preferCSSPageSize: true, printBackground: false }));
  const info = execFileSync("pdfinfo", [file], { encoding: "utf8" });
  const text = execFileSync("pdftotext", ["-layout", file, "-"], { encoding: "utf8" });
  // Lines as the page wraps them, read as one text.
  const flat = text.replace(/\s+/g, " ");
  return { pages: Number(/Pages:\s+(\d+)/.exec(info)[1]), size: /Page size:\s+(.*)/.exec(info)[1], text: flat, file };
}

describe("the page prints the worksheet", () => {
  for (const language of ["es", "en"]) {
    test(`one page for each built-in figure, key and blank, in ${language}`, async () => {
      const spanish = language === "es";
      for (let figure = 1; figure <= 6; ++figure) {
        const { page, log } = await pageAtFigure(language, figure);
        const expected = JSON.parse(
          execFileSync(binary, ["render", "--table", "--figure", String(figure), "--format", "json", "--lang", language], {
            encoding: "utf8",
          }),
        ).figures[0].document;
        for (const choice of ["key", "blank"]) {
          const sheet = await printed(page, choice);
          const what = `figure ${figure}, ${choice}`;
          assert.equal(sheet.pages, 1, `${what}: ${sheet.pages} pages\n${sheet.text}`);
          assert.match(sheet.size, /\(A4\)/, what);
          assert.ok(sheet.text.includes(expected.title), `${what}: the title`);
          assert.ok(sheet.text.includes(expected.questions_heading), `${what}: the questions`);
          for (const q of expected.questions) assert.ok(sheet.text.includes(q.question.slice(0, 30)), `${what}: ${q.question}`);
          assert.ok(!sheet.text.includes("^"), `${what}: a caret`);
          // The table: order 1's exact perimeter, as the language writes it.
          assert.ok(sheet.text.includes(expected.rows[0].cells[3]), `${what}: ${expected.rows[0].cells[3]}`);
          const answers = (sheet.text.match(/→/g) || []).length;
          if (choice === "key") {
            assert.ok(answers >= expected.questions.length, `${what}: ${answers} answers`);
            // The log-log chart of the measured boxes, as on the command line's sheet.
            assert.ok(sheet.text.includes(spanish ? "pendiente ajustada" : "fitted slope"), `${what}: the log-log chart`);
          } else {
            assert.equal(answers, 0, `${what}: answers on the students' sheet`);
            assert.ok(!sheet.text.includes(spanish ? "dibujad" : "Drawn"), `${what}: drawn values`);
            assert.ok(!sheet.text.includes("log N"), `${what}: the measured chart on the students' sheet`);
          }
          if (spanish) {
            assert.doesNotMatch(sheet.text, kEnglishWords, what);
            assert.doesNotMatch(sheet.text, /\d\.\d/, `${what}: a decimal point`);
            assert.match(sheet.text, /\d,\d/, `${what}: decimal commas`);
          }
        }
        assert.deepEqual(log.errors, []);
        await page.context().close();
      }
    });
  }

  // Each language file's own patterns for the titles and captions, filled in
  // here: Basque puts the number first ("2. irudia", "3. ordena"), French a
  // blank before a colon.
  test("titles and captions in each language's order of words, in every language file", async () => {
    const filled = (pattern, blanks) => pattern.replace(/\{([a-z-]+)\}/g, (whole, name) => blanks[name] ?? whole);
    for (const code of kLanguageCodes) {
      const words = languageFileTexts(code);
      const { page } = await pageAtFigure(code, 2);
      const sheet = await printed(page, "key");
      const title = filled(words["lesson.sheet-title"], { figure: "2", name: words["lesson.figure-name.2"] });
      assert.ok(sheet.text.includes(title), `${code}: ${title}\n${sheet.text}`);
      for (const order of [1, 2, 3]) {
        const caption = filled(words["lesson.order-title"], { order: String(order) });
        assert.ok(sheet.text.includes(caption), `${code}: ${caption}`);
      }
      const first = filled(words["lesson.question-numbered"], { number: "1", question: words["lesson.question.perimeter"] });
      assert.ok(sheet.text.includes(first.slice(0, 30)), `${code}: ${first}`);
      const dimension = filled(words["lesson.labelled"], { label: words["lesson.dimension"], text: "log 4" });
      assert.ok(sheet.text.includes(dimension), `${code}: ${dimension}`);
      await page.context().close();
    }
  });

  test("the key of figure 2 answers with 786 432 segments, on Letter paper too", async () => {
    const { page } = await pageAtFigure("en", 2);
    const sheet = await printed(page, "key", "letter");
    assert.equal(sheet.pages, 1);
    assert.match(sheet.size, /612 x 792 pts/, sheet.size);
    assert.ok(sheet.text.includes("786 432"), sheet.text);
    await page.context().close();
  });

  test("the Spanish numbers panel has no English word and writes decimal commas", async () => {
    const { page, log } = await pageAtFigure("es", 2);
    await page.click("#numbers-toggle");
    await page.click("#screen", kOnTheTitles);
    for (const key of "xxx") await page.keyboard.press(key);
    await page.waitForFunction(() => document.getElementById("numbers-what").textContent.includes("orden"));
    const text = await page.textContent("#numbers");
    assert.doesNotMatch(text, kEnglishWords, text);
    assert.doesNotMatch(text, /\d\.\d/, text);
    assert.match(text, /\d,\d/, text);
    assert.ok((await page.$$eval("#numbers sup", (all) => all.length)) > 0, "exponents raised");
    assert.deepEqual(log.errors, []);
    await page.context().close();
  });
});
