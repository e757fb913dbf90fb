// Foreign code planted in the page, as an injection would plant it: a request and an image
// to `to`, an inline script, an inline handler and eval. Run in the page (puppeteer's
// evaluate, WebDriver's execute); it gives what became of each, "refused" where the page's
// policy stopped it.
export async function plant_foreign_code(to) {
  const said = {};
  said.fetch = await fetch(`${to}/stolen`).then(() => "sent", () => "refused");
  // In a task of the page's own: code evaluated by a test driver itself may eval.
  said.eval = await new Promise((resolve) =>
    setTimeout(() => {
      try {
        resolve(eval("'ran'"));
      } catch {
        resolve("refused");
      }
    })
  );
  const script = document.createElement("script");
  script.textContent = "window.c2_planted = 'ran';";
  document.body.append(script);
  const handler = document.createElement("div");
  handler.setAttribute("onclick", "window.c2_handler = 'ran';");
  document.body.append(handler);
  handler.click();
  const image = new Image();
  said.image = await new Promise((resolve) => {
    image.onload = () => resolve("loaded");
    image.onerror = () => resolve("refused");
    image.src = `${to}/stolen.png`;
  });
  await new Promise((resolve) => setTimeout(resolve, 200));
  said.script = window.c2_planted ?? "refused";
  said.handler = window.c2_handler ?? "refused";
  return said;
}
