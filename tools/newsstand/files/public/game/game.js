// A game of compound words. The best run is kept in the app's encrypted storage.
"use strict";

const chains = [
    "fiske båt hus", "skole gate lykt", "snø ball spill", "kaffe bord duk", "sol skinn jakke", "gods tog stasjon",
    "blå bær busk", "fjell topp lue", "barne bok handel", "ull teppe banker", "vinter ferie penger", "nord lys pære",
].map((chain) => chain.split(" "));
const record = { storage: "ordkjeden", key: "best" };
const choiceCount = 4;

const byId = (id) => document.getElementById(id);
let round = 0;
let score = 0;
let best = 0;

function showScores() {
    byId("score").textContent = score;
    byId("best").textContent = best;
}

function answer(word) {
    const [first, middle, last] = chains[round++ % chains.length];
    const isRight = word === middle;
    score = isRight ? score + 1 : 0;
    byId("verdict").textContent = `${isRight ? "Riktig:" : "Nei, det var"} ${first}${middle} og ${middle}${last}.`;
    if (score > best) {
        best = score;
        app.request("storagePut", { ...record, value: best });
    }
    showScores();
    ask();
}

function ask() {
    const [first, , last] = chains[round % chains.length];
    byId("first").textContent = first;
    byId("last").textContent = last;
    const words = Array.from({ length: choiceCount }, (_, step) => chains[(round + step) % chains.length][1]).sort();
    byId("choices").replaceChildren(...words.map((word) =>
        Object.assign(document.createElement("button"), { textContent: word, onclick: () => answer(word) })));
}

ask();
addEventListener("load", async () => {
    // The key is missing until the first right answer.
    const { value } = await app.request("storageGet", record).catch(() => ({ value: 0 }));
    best = Math.max(best, Number(value));
    showScores();
});
